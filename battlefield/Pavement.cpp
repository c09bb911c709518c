#include "battlefield/Pavement.h"

#include "battlefield/Player.h"
#include "core/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"
#include "troops/Troop.h"

namespace tp {

void Pavement::Awake() {
    if (!mesh) mesh = GetComponent<MeshRenderer>();
}

void Pavement::OnTriggerStay2D(Collider2D* other) {
    if (!other) return;
    if (const Troop* troop = other->GetComponentInParent<Troop>()) TroopStaying(*troop);
}

void Pavement::TroopStaying(const Troop& troop) {
    const GameManager* gm = GameManager::_instance;
    if (!gm || !mesh || !troop.player) return;
    const MaterialPtr& wanted = troop.player->IsLocalPlayer ? gm->localPlayerPavementMat : gm->BOTPavementMat;
    if (wanted && mesh->sharedMaterial() != wanted) mesh->setSharedMaterial(wanted);
}

}  // namespace tp
