#pragma once
// A mesh renderer whose primitives ride on bones: each primitive that names a bone
// (a path of child names under `rootBone`, or under this renderer's object when no
// root bone is set) is placed by that bone's world transform, so an Animator that
// moves the bones (body, head, arms) moves the parts. A primitive without a bone, or
// whose bone is missing, is placed by the root. Hiding this renderer hides every
// part wherever the bones are.
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Ref.h"

namespace tp {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    /// The transform bone paths start from (null: this renderer's object).
    void setRootBone(Transform* root);
    Transform* rootBone() const;
    /// The bone transform of primitive `index`, resolved by name (cached).
    Transform* boneOf(size_t index);

    bool ResetAsBuilt(const Component& built) override;

protected:
    Affine placement(size_t index) override;

private:
    Ref<GameObject> root_;
    const Model* resolvedFor_ = nullptr;
    std::vector<Ref<GameObject>> bones_;
};

}  // namespace tp
