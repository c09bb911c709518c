#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Display.h"

namespace tp {

SDL_Color ToSdlColor(Color c) {
    auto ch = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
}

void DrawList::begin(SDL_Texture* tex, float depth) {
    items_.push_back({key_, depth, uint32_t(items_.size()), tex, uint32_t(vertices_.size()), 0});
}

void DrawList::vertex(Vec2 p, SDL_Color c, Vec2 uv) {
    // SDL draws with y down; our logical frame has y up.
    vertices_.push_back({{p.x, float(Display::kLogicalHeight) - p.y}, c, {uv.x, uv.y}});
}

void DrawList::end() {
    Item& it = items_.back();
    it.count = uint32_t(vertices_.size()) - it.first;
    if (it.count == 0) items_.pop_back();
}

void DrawList::AddPolygon(const Vec2* pts, int n, Color c, float depth) {
    if (n < 3 || c.a <= 0) return;
    SDL_Color sc = ToSdlColor(c);
    begin(nullptr, depth);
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
    begin(nullptr, depth);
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
    segments = std::clamp(segments, 6, 128);
    SDL_Color sc = ToSdlColor(c);
    begin(nullptr, depth);
    Vec2 prev = center + a;
    for (int i = 1; i <= segments; ++i) {
        const float t = 2 * kPi * float(i) / float(segments);
        Vec2 cur = center + a * std::cos(t) + b * std::sin(t);
        vertex(center, sc);
        vertex(prev, sc);
        vertex(cur, sc);
        prev = cur;
    }
    end();
}

void DrawList::AddTexturedQuad(SDL_Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color tint, float depth) {
    if (!tex || tint.a <= 0) return;
    SDL_Color sc = ToSdlColor(tint);
    begin(tex, depth);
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
        if (a.key.group != b.key.group) return a.key.group < b.key.group;
        if (a.key.innerLayer != b.key.innerLayer) return a.key.innerLayer < b.key.innerLayer;
        if (a.key.innerOrder != b.key.innerOrder) return a.key.innerOrder < b.key.innerOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    if (r) {
        SDL_Texture* tex = nullptr;
        batch_.clear();
        auto emit = [&] {
            if (!batch_.empty()) SDL_RenderGeometry(r, tex, batch_.data(), int(batch_.size()), nullptr, 0);
            batch_.clear();
        };
        for (uint32_t i : sorted_) {
            const Item& it = items_[i];
            if (it.tex != tex) { emit(); tex = it.tex; }
            batch_.insert(batch_.end(), vertices_.begin() + it.first, vertices_.begin() + it.first + it.count);
        }
        emit();
    }
    Clear();
}

}  // namespace tp
