#pragma once
// A frame's worth of coloured triangles, sorted and then drawn with SDL_RenderGeometry.
//
// Callers add shapes in logical pixels (origin bottom-left, y up), each with a sort
// key and a depth; `Flush` draws them ordered by the key (layer, order, group depth
// far to near, group, inner layer, inner order), then depth far to near (painter's
// order), then insertion order, batching consecutive shapes that share a texture
// and blending into one SDL call (opaque shapes draw without blending, which SDL's
// software renderer does far faster). Screen-space callers (the UI) can leave key and depth at zero
// and get their shapes in insertion order. Not thread-safe: one list per drawing
// thread.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/runtime/Math.h"

namespace tp {

struct SortKey {
    int layer = 0;
    int order = 0;
    float groupDepth = 0;  // a sorting group's depth (used only when `group` is set)
    uint32_t group = 0;    // 0: no group, the shape's own depth stands in
    int innerLayer = 0;
    int innerOrder = 0;
};

class DrawList {
public:
    /// Forgets every shape (keeps the memory).
    void Clear();
    /// The key given to the shapes added after this call.
    void SetKey(const SortKey& k) { key_ = k; }
    const SortKey& key() const { return key_; }

    /// A convex polygon (a fan from its first point).
    void AddPolygon(const Vec2* pts, int n, Color c, float depth = 0);
    /// Separate triangles: `n` points, three per triangle.
    void AddTriangles(const Vec2* pts, int n, Color c, float depth = 0);
    /// An axis-aligned rectangle from its lower-left corner.
    void AddRect(float x, float y, float w, float h, Color c, float depth = 0);
    /// An ellipse from its centre and two half axes.
    void AddEllipse(Vec2 center, Vec2 halfAxisA, Vec2 halfAxisB, Color c, float depth = 0, int segments = 24);
    /// A textured quad: corners and texture coordinates in the same order (counter-
    /// clockwise from lower-left for an upright picture), tinted by `tint`.
    void AddTexturedQuad(SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color tint, float depth = 0);

    /// Draws every shape in order and clears the list.
    void Flush(SDL_Renderer* r);

    size_t shapeCount() const { return items_.size(); }
    size_t vertexCount() const { return vertices_.size(); }

private:
    struct Item {
        SortKey key;
        float depth;
        uint32_t seq;
        SDL_Texture* tex;
        uint32_t first, count;
        bool blend;  // some vertex is translucent (textures always blend)
    };
    void begin(SDL_Texture* tex, float depth, bool blend);
    void vertex(Vec2 p, SDL_Color c, Vec2 uv = {});
    void end();

    SortKey key_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<uint32_t> sorted_;
    std::vector<SDL_Vertex> batch_;
};

/// A float colour as SDL's 8-bit colour.
SDL_Color ToSdlColor(Color c);

}  // namespace tp
