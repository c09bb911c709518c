#include "troops/TroopColours.h"

#include "core/GameManager.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "troops/Troop.h"

namespace tp {

void TroopColours::Start() { Apply(); }

void TroopColours::Apply() {
    Troop* troop = GetComponent<Troop>();
    GameManager* gm = GameManager::_instance;
    if (!troop || !troop->meshRnd || !troop->player || !gm) return;
    const bool local = troop->IsLocal();
    MaterialPtr body, others;
    switch (troop->troopType) {
        case TroopType::Small:
            body = local ? gm->BodyS_PlayerMat : gm->BodyS_BOTMat;
            others = local ? gm->OthersS_PlayerMat : gm->OthersS_BOTMat;
            break;
        case TroopType::Medium:
            body = local ? gm->BodyM_PlayerMat : gm->BodyM_BOTMat;
            others = local ? gm->OthersM_PlayerMat : gm->OthersM_BOTMat;
            break;
        default:
            body = local ? gm->BodyL_PlayerMat : gm->BodyL_BOTMat;
            others = local ? gm->OthersL_PlayerMat : gm->OthersL_BOTMat;
            break;
    }
    std::vector<MaterialPtr> mats = troop->meshRnd->sharedMaterials();
    if (body && mats.size() > size_t(kBodySlot)) mats[kBodySlot] = body;
    if (others && mats.size() > size_t(kOthersSlot)) mats[kOthersSlot] = others;
    troop->meshRnd->setSharedMaterials(std::move(mats));
}

}  // namespace tp
