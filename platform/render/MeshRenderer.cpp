/*
 * Turns a model's primitives into draw calls and world bounds. Drawing and bounds both ask
 * `placement` for each primitive, so a subclass that overrides it moves the two together.
 */
#include "platform/render/MeshRenderer.h"

#include <typeinfo>

#include "platform/render/PrimitiveDrawer.h"
#include "platform/runtime/GameObject.h"

namespace tp {

Affine MeshRenderer::placement(size_t) { return transform()->localToWorld(); }

void MeshRenderer::Collect(RenderContext& ctx) {
    if (!model) return;
    for (size_t i = 0; i < model->primitives.size(); ++i) {
        const Primitive& p = model->primitives[i];
        // A slot without a material draws white with no emission.
        const Material* m = materialAt(p.material);
        const Color albedo = m ? m->color : Color::white();
        const Color emission = m ? m->emission() : Color::black();
        PrimitiveDrawer::Draw(p, placement(i), albedo, emission, ctx.view, ctx.list);
    }
}

Bounds MeshRenderer::bounds() const {
    if (!model || model->primitives.empty()) return Renderer::bounds();
    // `placement` is not const, hence the cast.
    auto* self = const_cast<MeshRenderer*>(this);
    // Starts from the first primitive's box, so the result does not take in the world origin by
    // accident.
    Bounds b = PrimitiveDrawer::WorldBounds(model->primitives[0], self->placement(0));
    for (size_t i = 1; i < model->primitives.size(); ++i)
        b.Encapsulate(PrimitiveDrawer::WorldBounds(model->primitives[i], self->placement(i)));
    return b;
}

bool MeshRenderer::copyBuilt(const MeshRenderer& built) {
    model = built.model;
    return Renderer::copyBuilt(built);
}

// `built` is cast unchecked, so it must be a MeshRenderer.
bool MeshRenderer::ResetAsBuilt(const Component& built) {
    // A subclass has values of its own: it says itself whether it can be reset.
    return typeid(*this) == typeid(MeshRenderer) && copyBuilt(static_cast<const MeshRenderer&>(built));
}

}  // namespace tp
