/*
 * Builds indexed triangles for one graphic: an Add call appends vertices and indices, then a piece
 * recording the ranges it owns. Indices count from the start of the whole vertex array, so code
 * that draws pieces separately has to subtract firstVertex. The static helpers make or cut convex
 * polygons fit for AddConvex.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace tp {

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    pieces_.clear();
}

void UiMesh::AddQuad(SDL_Texture* texture, UiRect r, UiRect uv, Color c) {
    Piece p{texture, int(vertices_.size()), 4, int(indices_.size()), 6, true};
    // uv.y is the top of the shown part (SDL's v runs down).
    vertices_.push_back({{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMax()}, c});
    vertices_.push_back({{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMin()}, c});
    vertices_.push_back({{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMin()}, c});
    vertices_.push_back({{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMax()}, c});
    // The two triangles share the diagonal from bottom-left to top-right.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(p.firstVertex + i);
    pieces_.push_back(p);
}

void UiMesh::AddConvex(SDL_Texture* texture, const std::vector<Vec2>& poly, UiRect frame, Color c) {
    if (poly.size() < 3) return;
    Piece p{texture, int(vertices_.size()), int(poly.size()), int(indices_.size()), 0, false};
    // A frame without width or height gives a factor of 0 instead of a division by zero.
    float iw = frame.width != 0 ? 1 / frame.width : 0, ih = frame.height != 0 ? 1 / frame.height : 0;
    for (Vec2 q : poly)
        vertices_.push_back({q, {(q.x - frame.x) * iw, 1 - (q.y - frame.y) * ih}, c});
    // A polygon of n points gives n - 2 triangles: 5 points make 3 triangles and 9 indices.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        indices_.push_back(p.firstVertex);
        indices_.push_back(p.firstVertex + int(i));
        indices_.push_back(p.firstVertex + int(i) + 1);
    }
    p.indexCount = int(indices_.size()) - p.firstIndex;
    pieces_.push_back(p);
}

std::vector<Vec2> UiMesh::RectShape(UiRect r) {
    return {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
}

std::vector<Vec2> UiMesh::RoundedRectShape(UiRect r, float radius, int segs) {
    float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (rad <= 0 || segs < 1) return RectShape(r);
    std::vector<Vec2> out;
    out.reserve(size_t(4 * (segs + 1)));
    // Corner centres clockwise from bottom-left, each swept by a quarter turn.
    const Vec2 centres[4] = {{r.xMin() + rad, r.yMin() + rad}, {r.xMin() + rad, r.yMax() - rad},
                             {r.xMax() - rad, r.yMax() - rad}, {r.xMax() - rad, r.yMin() + rad}};
    const float start[4] = {270, 180, 90, 0};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= segs; ++i) {
            // With segs = 2 the bottom-left corner gets points at 270, 225 and 180 degrees; the
            // straight sides come from joining neighbouring corners.
            float a = (start[k] - 90.0f * float(i) / float(segs)) * kDeg2Rad;
            out.push_back({centres[k].x + rad * std::cos(a), centres[k].y + rad * std::sin(a)});
        }
    return out;
}

std::vector<Vec2> UiMesh::ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 n, float d) {
    std::vector<Vec2> out;
    size_t count = poly.size();
    out.reserve(count + 1);
    for (size_t i = 0; i < count; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % count];
        float da = n.x * a.x + n.y * a.y - d, db = n.x * b.x + n.y * b.y - d;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is not zero: da = 3 and db = -1 put the
            // crossing at t = 0.75.
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace tp
