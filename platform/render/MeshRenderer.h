#pragma once
// Draws a Model placed at its object's transform, colouring each primitive with the
// renderer's material in the primitive's slot (lit by RenderSettings).
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"

namespace tp {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(ModelPtr m, std::vector<MaterialPtr> mats = {}) : model(std::move(m)) {
        setSharedMaterials(std::move(mats));
    }

    ModelPtr model;

    Bounds bounds() const override;
    void Collect(RenderContext& ctx) override;
    bool ResetAsBuilt(const Component& built) override;

protected:
    bool copyBuilt(const MeshRenderer& built);
    /// Where primitive `index` of the model is placed (model space to world).
    virtual Affine placement(size_t index);
};

}  // namespace tp
