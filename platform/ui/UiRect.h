#pragma once
// An axis-aligned rectangle in a UI element's own plane (x right, y up).
#include "platform/runtime/Math.h"

namespace tp {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace tp
