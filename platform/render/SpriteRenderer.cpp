/*
 * Draws a flat sprite as a picture, a ring or a filled convex shape. Collect works out the tint
 * and centre, has Outline build the local border, then takes one of three paths into the draw
 * list. Pictures and rings project their points directly and give up if one fails, while filled
 * shapes go through PrimitiveDrawer's clipping. Outline's point order matters, because the picture
 * path pairs its four corners with texture coordinates by index.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/PrimitiveDrawer.h"
#include "platform/runtime/GameObject.h"

namespace tp {

namespace {

// Must stay within the 43 points (kMaxPolygon - 5) that Collect passes to the clipper, or circles
// would lose part of their border.
constexpr int kCircleSegments = 32;

// The outline of a shape of size w x h centred on the origin, counter-clockwise.
void Outline(SpriteShape shape, float w, float h, float corner, std::vector<Vec2>& out) {
    out.clear();
    const float hw = w * 0.5f, hh = h * 0.5f;
    if (shape == SpriteShape::Circle || shape == SpriteShape::Ring) {
        for (int i = 0; i < kCircleSegments; ++i) {
            const float t = 2 * kPi * float(i) / kCircleSegments;
            out.push_back({hw * std::cos(t), hh * std::sin(t)});
        }
        return;
    }
    // The radius cannot exceed half the shorter side: a 4 x 2 shape with corner 3 gets radius 1,
    // which makes both ends half circles.
    const float r = shape == SpriteShape::RoundedRect ? std::clamp(corner, 0.0f, std::min(hw, hh)) : 0.0f;
    if (r <= 0) {
        out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        return;
    }
    // Arc centres start at the lower right, matching the start angles below: that corner sweeps
    // from -90 to 0 degrees, the next from 0 to 90. Six points per corner give 24 in all, and the
    // straight sides come from joining one arc's end to the next one's start.
    const Vec2 centres[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    constexpr int steps = 5;
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= steps; ++s) {
            const float t = starts[c] + (kPi / 2) * float(s) / steps;
            out.push_back(centres[c] + Vec2{r * std::cos(t), r * std::sin(t)});
        }
}

}  // namespace

void SpriteRenderer::Collect(RenderContext& ctx) {
    // Negative sizes pass: the outline uses their absolute value, while the sign still moves the
    // centre relative to the pivot.
    if (size.x == 0 || size.y == 0) return;
    const Material* m = materialAt(0);
    Color c = color;
    if (m) c = {c.r * m->color.r, c.g * m->color.g, c.b * m->color.b, c.a * m->color.a};
    // Emission is added after the tint and clamped to 1, leaving alpha alone, so a glowing sprite
    // fades like a plain one.
    if (m && !(m->emission() == Color::black()))
        c = {Clamp01(c.r + m->emission().r), Clamp01(c.g + m->emission().g), Clamp01(c.b + m->emission().b), c.a};
    if (c.a <= 0) return;

    const Affine world = transform()->localToWorld();
    // The outline is centred on the origin, so this shifts it to honour the pivot: size (2, 4)
    // with pivot (0, 0) puts the centre at (1, 2), and pivot (0.5, 0.5) leaves it at the origin.
    const Vec3 centreLocal{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    const Vec3 centre = world.apply(centreLocal);
    const float depth = ctx.view.ToCamera(centre).z;
    if (depth > ctx.view.farClip) return;

    SDL_Texture* tex = nullptr;
    if (shape == SpriteShape::Image && ctx.display) tex = ctx.display->Texture(imagePath);
    // Without a texture, an image sprite is drawn as a plain rectangle in its colour.
    SpriteShape drawn = shape == SpriteShape::Image ? SpriteShape::Rect : shape;

    // Kept between calls so that its storage is reused; Outline clears or overwrites it.
    thread_local std::vector<Vec2> outline;
    Outline(drawn, std::fabs(size.x), std::fabs(size.y), cornerRadius, outline);
    // The guard distance as a slope: with a focal length of 600 it is 10, so a point may lie up to
    // 10 times its depth to the side.
    const float band = PrimitiveDrawer::kGuardPixels / ctx.view.focal;
    // Pictures and rings are not clipped: they are drawn whole or, when some point
    // lies behind the near plane or far off screen, not at all.
    auto project = [&](Vec2 p, Vec2& out) {
        const Vec3 v = ctx.view.ToCamera(world.apply(centreLocal + Vec3{p.x, p.y, 0}));
        if (v.z <= ctx.view.nearClip || std::fabs(v.x) > band * v.z || std::fabs(v.y) > band * v.z) return false;
        out = ctx.view.ToScreen(v);
        return true;
    };

    if (tex) {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            if (!project(outline[size_t(i)], corners[i])) return;
        const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
        const float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // texture rows run downwards
        // Same order as the outline's corners, starting at negative x and y. Unflipped, that first
        // corner takes (0, 1), the picture's last row; a flip swaps the two values on its axis.
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        ctx.list.AddTexturedQuad(tex, corners, uv, c, depth);
        return;
    }
    if (drawn == SpriteShape::Ring) {
        thread_local std::vector<Vec2> tris, outer, inner;
        // The inner edge is the outline scaled by k: thickness 0.25 puts it at 0.75 of the radius,
        // 1 shrinks it to the centre for a full disc, and 0 leaves a band without area.
        const float k = 1.0f - std::clamp(ringThickness, 0.0f, 1.0f);
        const size_t n = outline.size();
        outer.resize(n);
        inner.resize(n);
        for (size_t i = 0; i < n; ++i)
            if (!project(outline[i], outer[i]) || !project(outline[i] * k, inner[i])) return;
        tris.clear();
        for (size_t i = 0; i < n; ++i) {
            // Wraps round so that the last segment joins the first; each segment adds two
            // triangles.
            const size_t j = (i + 1) % n;
            tris.insert(tris.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
        }
        ctx.list.AddTriangles(tris.data(), int(tris.size()), c, depth);
        return;
    }
    Vec3 cam[PrimitiveDrawer::kMaxPolygon];
    const int n = std::min(int(outline.size()), PrimitiveDrawer::kMaxPolygon - 5);
    for (int i = 0; i < n; ++i) cam[i] = ctx.view.ToCamera(world.apply(centreLocal + Vec3{outline[size_t(i)].x, outline[size_t(i)].y, 0}));
    Vec2 screen[PrimitiveDrawer::kMaxPolygon];
    // Filled shapes sort by their farthest kept point, whereas pictures and rings use the centre's
    // depth.
    float farthest = depth;
    const int kept = PrimitiveDrawer::ClipAndProject(cam, n, ctx.view, screen, &farthest);
    // Fewer than three points enclose no area.
    if (kept >= 3) ctx.list.AddPolygon(screen, kept, c, farthest);
}

// Starts from the pivot-relative corner and takes in all four corners in world space, so a rotated
// sprite is still covered.
Bounds SpriteRenderer::bounds() const {
    const Affine world = transform()->localToWorld();
    const Vec3 o{-pivot.x * size.x, -pivot.y * size.y, 0};
    Bounds b(world.apply(o), {});
    b.Encapsulate(world.apply(o + Vec3{size.x, 0, 0}));
    b.Encapsulate(world.apply(o + Vec3{0, size.y, 0}));
    b.Encapsulate(world.apply(o + Vec3{size.x, size.y, 0}));
    return b;
}

bool SpriteRenderer::ResetAsBuilt(const Component& built) {
    // A subclass may hold state that is not copied here, so it is refused.
    if (typeid(*this) != typeid(SpriteRenderer)) return false;
    const auto& b = static_cast<const SpriteRenderer&>(built);
    size = b.size;
    pivot = b.pivot;
    color = b.color;
    shape = b.shape;
    imagePath = b.imagePath;
    cornerRadius = b.cornerRadius;
    ringThickness = b.ringThickness;
    flipX = b.flipX;
    flipY = b.flipY;
    // Also decides the result: false while this renderer is registered.
    return copyBuilt(b);
}

}  // namespace tp
