/*
 * Holds what the renderer kinds share: material slots, the sort key and membership in the scene's
 * draw pass. Slots start out shared and become private copies on the first non-const read, with
 * owned_ recording which materials are this renderer's own. OnEnable and OnDisable keep
 * registered_ in step with the render system's list, which holds plain pointers.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace tp {

void Renderer::setSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_.front() = std::move(m);
}

bool Renderer::ownsMaterial(const MaterialPtr& m) const {
    if (!m) return false;
    return std::any_of(owned_.begin(), owned_.end(), [&](const MaterialPtr& o) { return o.get() == m.get(); });
}

MaterialPtr Renderer::instantiate(const MaterialPtr& m) {
    // Empty slots stay empty, and a material already owned is returned as it is, so repeated reads
    // do not pile up copies.
    if (!m || ownsMaterial(m)) return m;
    MaterialPtr copy = Material::Copy(*m, m->name + " (Instance)");
    // The copy stays listed after its slot is reassigned, so putting it back later does not copy
    // it again.
    owned_.push_back(copy);
    return copy;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    for (auto& m : materials_) m = instantiate(m);
    return materials_;
}

MaterialPtr Renderer::material() {
    if (materials_.empty()) materials_.push_back(Material::Create("Default-Material"));
    materials_.front() = instantiate(materials_.front());
    return materials_.front();
}

const Material* Renderer::materialAt(int index) const {
    if (materials_.empty()) return nullptr;
    // With two slots, index 5 gives slot 1 and index -1 gives slot 0.
    index = std::clamp(index, 0, int(materials_.size()) - 1);
    return materials_[size_t(index)].get();
}

SortKey Renderer::sortKey(const Camera::View& view) const {
    SortKey k;
    const SortingGroup* group = nullptr;
    // The walk starts at this renderer's own object, so a group beside it counts too; a disabled
    // group is passed over and the search goes on upwards.
    for (const Transform* t = transform(); t && !group; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled()) group = g;
    if (group) {
        k.layer = SortingLayers::IndexOf(group->sortingLayerName);
        k.order = group->sortingOrder;
        k.group = group->id();
        // Measured at the group's own position, so its members share one depth and are not split
        // by outside renderers lying between them.
        k.groupDepth = view.ToCamera(group->transform()->position()).z;
        k.innerLayer = SortingLayers::IndexOf(sortingLayerName);
        k.innerOrder = sortingOrder;
    } else {
        k.layer = SortingLayers::IndexOf(sortingLayerName);
        k.order = sortingOrder;
    }
    return k;
}

void Renderer::OnEnable() {
    if (registered_) return;
    scene()->GetSystem<RenderSystem>().Add(this);
    registered_ = true;
}

void Renderer::OnDisable() {
    if (!registered_) return;
    // Without a scene or render system there is no list to leave, but the flag is still cleared.
    if (auto* s = scene() ? scene()->FindSystem<RenderSystem>() : nullptr) s->Remove(this);
    registered_ = false;
}

// The list must drop its pointer before this object's memory goes.
Renderer::~Renderer() { OnDisable(); }

// Refuses while registered, changing nothing. Clearing owned_ makes the next materials() read copy
// the taken slots afresh.
bool Renderer::copyBuilt(const Renderer& built) {
    if (registered_) return false;
    sortingLayerName = built.sortingLayerName;
    sortingOrder = built.sortingOrder;
    materials_ = built.materials_;
    owned_.clear();
    return true;
}

}  // namespace tp
