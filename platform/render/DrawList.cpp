/*
 * Collects shapes as triangles in one shared vertex array, then sorts and draws them through SDL.
 * Each add call opens an item, appends its vertices and closes it, so an item is a range of that
 * array and adds must not nest. Sorting moves only indices; the flush copies the ranges into a
 * batch in sorted order. The current key outlives both a flush and a clear, so shapes keep getting
 * it until another is set.
 */
#include "platform/render/DrawList.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Display.h"

namespace tp {

SDL_Color ToSdlColor(Color c) {
    // Clamping comes first because a value outside 0..255 would wrap in a Uint8; 0.5 gives 127.5,
    // which rounds to 128.
    auto ch = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
}

void DrawList::begin(SDL_Texture* tex, float depth, bool blend) {
    items_.push_back({key_, depth, uint32_t(items_.size()), tex, uint32_t(vertices_.size()), 0, blend || tex});
}

// With a frame 1920 high, y = 100 becomes 1820. The height is that of the calling thread's display
// at the time of the add, not of the flush.
void DrawList::vertex(Vec2 p, SDL_Color c, Vec2 uv) {
    // SDL draws with y down; our logical frame has y up.
    vertices_.push_back({{p.x, float(Display::LogicalHeight()) - p.y}, c, {uv.x, uv.y}});
}

void DrawList::end() {
    Item& it = items_.back();
    it.count = uint32_t(vertices_.size()) - it.first;
    if (it.count == 0) items_.pop_back();
}

// A fan from the first corner: with SDL's software filler this measured faster than
// a zig-zag strip over the same polygons.
void DrawList::AddPolygon(const Vec2* pts, int n, Color c, float depth) {
    if (n < 3 || c.a <= 0) return;
    SDL_Color sc = ToSdlColor(c);
    // Tested after rounding, so an alpha of 0.999 becomes 255 and draws as opaque.
    begin(nullptr, depth, sc.a < 255);
    // Gives n - 2 triangles: four corners make 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < n; ++i) {
        vertex(pts[0], sc);
        vertex(pts[i], sc);
        vertex(pts[i + 1], sc);
    }
    end();
}

void DrawList::AddTriangles(const Vec2* pts, int n, Color c, float depth) {
    if (n < 3 || c.a <= 0) return;
    SDL_Color sc = ToSdlColor(c);
    begin(nullptr, depth, sc.a < 255);
    // Points left over after the last full triple are ignored: seven points draw two triangles.
    for (int i = 0; i + 2 < n; i += 3) {
        vertex(pts[i], sc);
        vertex(pts[i + 1], sc);
        vertex(pts[i + 2], sc);
    }
    end();
}

void DrawList::AddRect(float x, float y, float w, float h, Color c, float depth) {
    Vec2 p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    AddPolygon(p, 4, c, depth);
}

void DrawList::AddEllipse(Vec2 center, Vec2 a, Vec2 b, Color c, float depth, int segments) {
    if (c.a <= 0) return;
    // The upper limit is the size of `pts`, so the two must change together.
    segments = std::clamp(segments, 6, 128);
    Vec2 pts[128];
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * float(i) / float(segments);
        pts[i] = center + a * std::cos(t) + b * std::sin(t);
    }
    AddPolygon(pts, segments, c, depth);
}

void DrawList::AddTexturedQuad(SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color tint, float depth) {
    if (!tex || tint.a <= 0) return;
    SDL_Color sc = ToSdlColor(tint);
    begin(tex, depth, true);
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertex(corners[i], sc, uv[i]);
    end();
}

void DrawList::Flush(SDL_Renderer* r) {
    sorted_.resize(items_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t ia, uint32_t ib) {
        const Item& a = items_[ia];
        const Item& b = items_[ib];
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        const float ga = a.key.group ? a.key.groupDepth : a.depth;
        const float gb = b.key.group ? b.key.groupDepth : b.depth;
        if (ga != gb) return ga > gb;
        // Keeps two groups at equal depth from interleaving their shapes.
        if (a.key.group != b.key.group) return a.key.group < b.key.group;
        if (a.key.innerLayer != b.key.innerLayer) return a.key.innerLayer < b.key.innerLayer;
        if (a.key.innerOrder != b.key.innerOrder) return a.key.innerOrder < b.key.innerOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort is not stable, so the sequence number is what keeps ties in insertion order.
        return a.seq < b.seq;
    });
    if (r) {
        SDL_BlendMode before = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(r, &before);
        SDL_Texture* tex = nullptr;
        bool blend = false;
        batch_.clear();
        auto emit = [&] {
            if (batch_.empty()) return;
            // The renderer's blend mode applies to untextured geometry only; a texture brings its
            // own.
            if (!tex) SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(r, tex, batch_.data(), int(batch_.size()), nullptr, 0);
            batch_.clear();
        };
        for (uint32_t i : sorted_) {
            const Item& it = items_[i];
            // The pending batch goes out before `tex` and `blend` change, because `emit` reads
            // both by reference.
            if (it.tex != tex || it.blend != blend) { emit(); tex = it.tex; blend = it.blend; }
            batch_.insert(batch_.end(), vertices_.begin() + it.first, vertices_.begin() + it.first + it.count);
        }
        emit();
        SDL_SetRenderDrawBlendMode(r, before);
    }
    Clear();
}

}  // namespace tp
