#pragma once
// A flat sprite in its object's XY plane: a solid shape or a picture, unlit.
//
// `size` is the drawn size in world units (before the object's scale); `pivot`
// (0..1 on each axis, default the centre) is the point that sits at the object's
// position, so a bar with pivot x 0 shrinks towards its left end when its width
// drops. The colour is `color` times the material's colour when a material is set,
// plus the material's emission. A picture is a PNG (or any SDL_image format) file
// path, loaded once per display; a picture that cannot be loaded logs one error and
// draws as a plain rectangle.
#include <string>

#include "platform/render/Renderer.h"

namespace tp {

enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Image };

class SpriteRenderer : public Renderer {
public:
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    SpriteShape shape = SpriteShape::Rect;
    std::string imagePath;        // for SpriteShape::Image
    float cornerRadius = 0.1f;    // RoundedRect, in world units
    float ringThickness = 0.2f;   // Ring: width of the band as a share of the radius
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Collect(RenderContext& ctx) override;
    bool ResetAsBuilt(const Component& built) override;
};

}  // namespace tp
