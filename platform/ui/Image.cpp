/*
 * Turns an image's settings into quads or convex polygons for the UI mesh. Populate settles the
 * drawn rect, the fill amount and the texture, then takes the first path that fits: one quad for a
 * rectangle, corner pictures with bands for a solid rounded shape, and clipped polygons for
 * textured rounded shapes and radial fills. Partial horizontal and vertical fills get their strip
 * from linearFill on each path.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextureCache.h"

namespace tp {

// NaN counts as empty, since comparisons in a range clamp do not reliably catch it.
void Image::setFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0 : Clamp01(v); }

UiRect Image::drawRect() const {
    UiRect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->height() <= 0 || r.height <= 0) return r;
    float pa = float(sprite->width()) / float(sprite->height());
    // A rect wider than the picture keeps its height and centres the width, otherwise the reverse:
    // a 200 x 100 picture in a 100 x 100 rect has pa = 2, so it draws 100 x 50 with 25 free above
    // and below.
    if (r.width / r.height > pa) {
        float w = r.height * pa;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / pa;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

namespace {

Vec2 dir(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

// The strip of `r` a horizontal or vertical fill keeps.
UiRect linearFill(UiRect r, FillMethod m, FillOrigin o, float amount) {
    if (m == FillMethod::Horizontal) {
        float w = r.width * amount;
        bool fromRight = o == FillOrigin::Right || o == FillOrigin::Top;
        return {fromRight ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    float h = r.height * amount;
    bool fromTop = o == FillOrigin::Top || o == FillOrigin::Right;
    return {r.x, fromTop ? r.yMax() - h : r.y, r.width, h};
}

// The part of the quad `p` (showing `uv` of its texture, v down) inside `keep`.
bool clipQuad(UiRect p, UiRect uv, UiRect keep, UiRect& outRect, UiRect& outUv) {
    float x0 = std::max(p.xMin(), keep.xMin()), x1 = std::min(p.xMax(), keep.xMax());
    float y0 = std::max(p.yMin(), keep.yMin()), y1 = std::min(p.yMax(), keep.yMax());
    // This test must come before the divisions below: passing it means that p has a width and
    // height above zero.
    if (x1 <= x0 || y1 <= y0) return false;
    outRect = {x0, y0, x1 - x0, y1 - y0};
    float ku = uv.width / p.width, kv = uv.height / p.height;
    // v runs down while y runs up, so the v offset is measured from the quad's top edge.
    outUv = {uv.x + (x0 - p.x) * ku, uv.y + (p.yMax() - y1) * kv, (x1 - x0) * ku, (y1 - y0) * kv};
    return true;
}

// Rounds a corner radius to coarser steps as it grows, so nearby sizes share a picture: 33 becomes
// 34 and 101 becomes 100. The cap is 1024.
int ladderPixels(float px) {
    if (px <= 16) return std::max(1, int(std::lround(px)));
    if (px <= 64) return int(std::lround(px / 2)) * 2;
    return std::min(1024, int(std::lround(px / 4)) * 4);
}

}  // namespace

void Image::Populate(UiMesh& mesh, const UiDrawContext& ctx) {
    UiRect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    float amount = type == ImageType::Filled ? fillAmount_ : 1.0f;
    if (amount <= 0) return;
    SDL_Texture* tex = sprite && ctx.cache ? ctx.cache->PictureTexture(sprite) : nullptr;
    if (sprite && !tex && ctx.cache) return;  // a picture that cannot be shown draws nothing
    Color c = effectiveColor();

    bool radial = type == ImageType::Filled && fillMethod == FillMethod::Radial360 && amount < 1;
    if (shape == ImageShape::Rect && !radial) {
        UiRect part = amount < 1 ? linearFill(r, fillMethod, fillOrigin, amount) : r;
        // Keeps the picture in place while it is cut: a bottom-up fill of 0.25 gives v from 0.75
        // to 1, the picture's lowest quarter, rather than the whole picture squeezed.
        UiRect uv{(part.x - r.x) / r.width, 1 - (part.yMax() - r.y) / r.height, part.width / r.width,
                  part.height / r.height};
        mesh.AddQuad(tex, part, uv, c);
        return;
    }

    float ppu = std::max(ctx.pixelsPerUnit, 0.01f);
    float rad = shape == ImageShape::Circle ? std::min(r.width, r.height) * 0.5f
              : shape == ImageShape::RoundedRect ? std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f)
                                                 : 0.0f;
    if (rad > 0 && !tex && !radial && ctx.cache) {
        // Four anti-aliased corner pictures and three solid bands: all straight copies.
        UiRect keep = amount < 1 ? linearFill(r, fillMethod, fillOrigin, amount) : r;
        float w = r.width - 2 * rad, h = r.height - 2 * rad;
        const UiRect corners[4] = {{r.x, r.y, rad, rad}, {r.x, r.yMax() - rad, rad, rad},
                                   {r.xMax() - rad, r.yMax() - rad, rad, rad}, {r.xMax() - rad, r.y, rad, rad}};
        // Output pixels pick the corner picture's resolution; the quads stay in rect units, so
        // rounding px does not move the shape.
        int px = ladderPixels(rad * ppu);
        UiRect part, uv;
        for (int k = 0; k < 4; ++k)
            if (clipQuad(corners[k], {0, 0, 1, 1}, keep, part, uv)) mesh.AddQuad(ctx.cache->Corner(px, k), part, uv, c);
        const UiRect bands[3] = {{r.x + rad, r.y, w, rad}, {r.x, r.y + rad, r.width, h}, {r.x + rad, r.yMax() - rad, w, rad}};
        for (const UiRect& b : bands)
            if (b.width > 0 && b.height > 0 && clipQuad(b, {0, 0, 1, 1}, keep, part, uv)) mesh.AddQuad(nullptr, part, uv, c);
        return;
    }

    std::vector<Vec2> poly;
    if (rad > 0) poly = UiMesh::RoundedRectShape(r, rad, std::clamp(int(rad * ppu / 3), 2, 24));
    else poly = UiMesh::RectShape(r);

    if (!radial) {
        if (amount < 1) {
            UiRect keep = linearFill(r, fillMethod, fillOrigin, amount);
            poly = UiMesh::ClipHalfPlane(poly, {1, 0}, keep.xMin());
            poly = UiMesh::ClipHalfPlane(poly, {-1, 0}, -keep.xMax());
            poly = UiMesh::ClipHalfPlane(poly, {0, 1}, keep.yMin());
            poly = UiMesh::ClipHalfPlane(poly, {0, -1}, -keep.yMax());
        }
        mesh.AddConvex(tex, poly, r, c);
        return;
    }

    // A pie of `amount` turns, cut into wedges of at most a quarter turn so that each
    // wedge is the meet of two half-planes through the centre.
    float start = fillOrigin == FillOrigin::Top ? 90 : fillOrigin == FillOrigin::Right ? 0
                : fillOrigin == FillOrigin::Bottom ? 270 : 180;
    float sweep = 360 * amount;
    // At amount 0.4 the sweep is 144 degrees and gives two pieces, 90 degrees and the remaining
    // 54. Clockwise from the top they span 90 to 0 and 0 to -54.
    int pieces = int(std::ceil(sweep / 90));
    Vec2 centre = r.center();
    for (int i = 0; i < pieces; ++i) {
        float a0 = start + (fillClockwise ? -1 : 1) * 90.0f * float(i);
        float a1 = start + (fillClockwise ? -1 : 1) * std::min(sweep, 90.0f * float(i + 1));
        float lo = std::min(a0, a1), hi = std::max(a0, a1);
        Vec2 dlo = dir(lo), dhi = dir(hi);
        // n0 points counter-clockwise from the lower edge and n1 clockwise from the upper one, so
        // both face into the wedge. Sorting the angles into lo and hi makes this hold for either
        // turning direction.
        Vec2 n0{-dlo.y, dlo.x}, n1{dhi.y, -dhi.x};
        auto wedge = UiMesh::ClipHalfPlane(poly, n0, n0.x * centre.x + n0.y * centre.y);
        wedge = UiMesh::ClipHalfPlane(wedge, n1, n1.x * centre.x + n1.y * centre.y);
        mesh.AddConvex(tex, wedge, r, c);
    }
}

}  // namespace tp
