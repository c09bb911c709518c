/*
 * Swaps material slots on a troop's model and its accessory pieces for those of the owner's side.
 * Apply asks the match core for the pair that fits the troop's size and side, fills the body and
 * others slots, then keeps the body material in side_. Dress reads side_, so it does nothing until
 * an Apply has found a body material.
 */
#include "troops/TroopColours.h"

#include <typeinfo>

#include "match/GameManager.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "troops/Troop.h"

namespace tp {

void TroopColours::Start() { Apply(); }

bool TroopColours::ResetAsBuilt(const Component&) {
    // The exact type is required: a subclass could hold state that clearing side_ would leave
    // behind.
    if (typeid(*this) != typeid(TroopColours)) return false;
    side_ = nullptr;
    return true;
}

void TroopColours::Dress(const std::vector<GameObject*>& pieces) const {
    if (!side_) return;
    auto dress = [this](GameObject* go) {
        auto* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
        if (!r) return;
        std::vector<MaterialPtr> m = r->sharedMaterials();
        bool changed = false;
        for (MaterialPtr& p : m)
            if (p && p->name == kAccessorySideMaterial) p = side_, changed = true;
        if (changed) r->setSharedMaterials(std::move(m));
    };
    for (GameObject* piece : pieces) {
        if (!piece) continue;
        dress(piece);
        for (Transform* child : piece->transform()->children()) dress(child->gameObject());
    }
}

void TroopColours::Apply() {
    Troop* troop = GetComponent<Troop>();
    GameManager* gm = GameManager::_instance;
    if (!troop || !troop->meshRnd || !troop->player || !gm) return;
    const bool local = troop->IsLocal();
    // A giant wears the darkest colours, those of a Large troop.
    const std::pair<MaterialPtr, MaterialPtr> side = gm->SideMaterials(troop->troopType, local);
    const MaterialPtr& body = side.first;
    const MaterialPtr& others = side.second;
    std::vector<MaterialPtr> mats = troop->meshRnd->sharedMaterials();
    // A model with a single material takes only the body: 1 > 0 passes, 1 > 1 does not.
    if (body && mats.size() > size_t(kBodySlot)) mats[kBodySlot] = body;
    if (others && mats.size() > size_t(kOthersSlot)) mats[kOthersSlot] = others;
    troop->meshRnd->setSharedMaterials(std::move(mats));
    // Without a body material side_ keeps what it held and no piece is touched.
    if (!body) return;
    side_ = body;
    for (const Troop::Accessories& set : troop->allAccessories) Dress(set.allObjects);
}

}  // namespace tp
