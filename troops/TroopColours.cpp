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
    // A giant wears the darkest colours, those of a Large troop.
    auto [body, others] = gm->SideMaterials(troop->troopType, local);
    std::vector<MaterialPtr> mats = troop->meshRnd->sharedMaterials();
    if (body && mats.size() > size_t(kBodySlot)) mats[kBodySlot] = body;
    if (others && mats.size() > size_t(kOthersSlot)) mats[kOthersSlot] = others;
    troop->meshRnd->setSharedMaterials(std::move(mats));
}

}  // namespace tp
