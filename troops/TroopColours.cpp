#include "troops/TroopColours.h"

#include <typeinfo>

#include "core/GameManager.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "troops/Troop.h"

namespace tp {

void TroopColours::Start() { Apply(); }

// No values of its own.
bool TroopColours::ResetAsBuilt(const Component&) { return typeid(*this) == typeid(TroopColours); }

void TroopColours::Apply() {
    Troop* troop = GetComponent<Troop>();
    GameManager* gm = GameManager::_instance;
    if (!troop || !troop->meshRnd || !troop->player || !gm) return;
    const bool local = troop->IsLocal();
    // A giant wears the darkest colours, those of a Large troop.
    // (Named, not a structured binding: the lambda below captures `body`, which the
    // browser build's clang 14 does not allow for a binding.)
    const std::pair<MaterialPtr, MaterialPtr> side = gm->SideMaterials(troop->troopType, local);
    const MaterialPtr& body = side.first;
    const MaterialPtr& others = side.second;
    std::vector<MaterialPtr> mats = troop->meshRnd->sharedMaterials();
    if (body && mats.size() > size_t(kBodySlot)) mats[kBodySlot] = body;
    if (others && mats.size() > size_t(kOthersSlot)) mats[kOthersSlot] = others;
    troop->meshRnd->setSharedMaterials(std::move(mats));
    if (!body) return;
    auto dress = [&](GameObject* go) {
        auto* r = go ? go->GetComponent<MeshRenderer>() : nullptr;
        if (!r) return;
        std::vector<MaterialPtr> m = r->sharedMaterials();
        bool changed = false;
        for (MaterialPtr& p : m)
            if (p && p->name == kAccessorySideMaterial) p = body, changed = true;
        if (changed) r->setSharedMaterials(std::move(m));
    };
    for (const Troop::Accessories& set : troop->allAccessories)
        for (GameObject* piece : set.allObjects) {
            if (!piece) continue;
            dress(piece);
            for (Transform* child : piece->transform()->children()) dress(child->gameObject());
        }
}

}  // namespace tp
