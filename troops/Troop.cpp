#include "troops/Troop.h"

#include "core/GameManager.h"
#include "platform/runtime/Transform.h"

namespace tp {

void Troop::SetupTroop(Player* owner, int id) {
    if (rot) {
        if (owner && owner == GameManager::LocalPlayer())
            rot->setEulerAngles({0, 0, -180});
        else if (owner && owner == GameManager::RemotePlayer())
            rot->setEulerAngles({0, 0, 0});
    }
    player = owner;
    troopId = id;
}

}  // namespace tp
