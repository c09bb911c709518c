/*
 * Places a mesh's primitives by bone transforms found by path below the root. boneOf fills a cache
 * with one reference per primitive, valid for one model and one root, and falls back to the root
 * when a lookup fails.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <typeinfo>

#include "platform/runtime/GameObject.h"

namespace tp {

void SkinnedMeshRenderer::setRootBone(Transform* root) {
    root_ = root ? Ref<GameObject>(root->gameObject()) : Ref<GameObject>();
    // Forces boneOf to drop bones found under the previous root.
    resolvedFor_ = nullptr;
}

Transform* SkinnedMeshRenderer::rootBone() const {
    GameObject* r = root_.get();
    return r ? r->transform() : transform();
}

Transform* SkinnedMeshRenderer::boneOf(size_t index) {
    if (!model || index >= model->primitives.size()) return rootBone();
    // The count is compared too, since the same model may have gained or lost primitives.
    if (resolvedFor_ != model.get() || bones_.size() != model->primitives.size()) {
        bones_.assign(model->primitives.size(), Ref<GameObject>());
        resolvedFor_ = model.get();
    }
    const std::string& path = model->primitives[index].bone;
    if (path.empty()) return rootBone();
    // A bone that was destroyed, or never found, gives null here and is looked up again, so one
    // added later is picked up.
    if (GameObject* g = bones_[index].get()) return g->transform();
    if (Transform* t = rootBone()->Find(path)) {
        bones_[index] = t->gameObject();
        return t;
    }
    return rootBone();
}

Affine SkinnedMeshRenderer::placement(size_t index) { return boneOf(index)->localToWorld(); }

bool SkinnedMeshRenderer::ResetAsBuilt(const Component& built) {
    const auto& b = static_cast<const SkinnedMeshRenderer&>(built);
    // A root bone set by the builder would be the twin's own object.
    if (typeid(*this) != typeid(SkinnedMeshRenderer) || b.root_.alive()) return false;
    // Root and cache are emptied together, so no bone of the earlier state survives the reset.
    root_ = {};
    resolvedFor_ = nullptr;
    bones_.clear();
    return copyBuilt(b);
}

}  // namespace tp
