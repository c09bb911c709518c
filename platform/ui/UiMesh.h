#pragma once
// The geometry one graphic hands to the UI system for one frame.
//
// Positions are in the graphic's own space (its RectTransform's rect, pivot at the
// origin, y up); the UI system maps them to the screen. Texture coordinates follow
// SDL: v = 0 at the top of the picture. Every piece is a run of vertices with one
// texture (or none); an axis-aligned quad is marked so that it can be copied
// straight when the element is not rotated.
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/ui/UiRect.h"

struct SDL_Texture;

namespace tp {

struct UiVertex {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

class UiMesh {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
        bool quad = false;  // four vertices: bottom-left, top-left, top-right, bottom-right
    };

    void Clear();
    bool empty() const { return pieces_.empty(); }

    /// An axis-aligned rectangle showing `uv` (0..1, v down) of `texture` (null: solid).
    void AddQuad(SDL_Texture* texture, UiRect local, UiRect uv, Color color);
    /// A convex polygon, fanned from its first point; texture coordinates map
    /// `frame` onto the whole picture.
    void AddConvex(SDL_Texture* texture, const std::vector<Vec2>& polygon, UiRect frame, Color color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

    // ---- convex shapes in the plane ------------------------------------------------
    static std::vector<Vec2> RectShape(UiRect r);
    /// Corners rounded by `radius` (clamped to half the shorter side).
    static std::vector<Vec2> RoundedRectShape(UiRect r, float radius, int segmentsPerCorner);
    /// The part of a convex polygon where dot(n, p) >= d.
    static std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 n, float d);

private:
    std::vector<UiVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Piece> pieces_;
};

}  // namespace tp
