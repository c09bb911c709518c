#include "battlefield/OneLaneGround.h"

#include "match/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace tp {

void OneLaneGround::Update() {
    GameManager* gm = GameManager::_instance;
    if (!gm || gm->LaneCount <= 0) return;
    // The variant's scenery is made from its template when the theme is set, before
    // the lane count is read here, so it is found under the places too.
    if (places) ShowUnder(places, gm->LaneCount == 1);
    setEnabled(false);
}

void OneLaneGround::ShowUnder(GameObject* go, bool on) {
    for (Transform* child : go->transform()->children()) {
        if (child->gameObject()->name() == kGroup) child->gameObject()->SetActive(on);
        else ShowUnder(child->gameObject(), on);
    }
}

}  // namespace tp
