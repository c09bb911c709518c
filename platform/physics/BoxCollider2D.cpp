/*
 * Turns a box's size, offset and placement into the Box2D polygon that Collider2D puts on its
 * fixture, and asks for a refit when the size changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace tp {
namespace {
// Box2D needs a positive area; a zero-sized box becomes a speck.
constexpr float kMinHalfExtent = 0.001f;
}  // namespace

void BoxCollider2D::setSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

bool BoxCollider2D::ResetAsBuilt(const Component& built) {
    if (typeid(*this) != typeid(BoxCollider2D)) return false;
    const auto& b = static_cast<const BoxCollider2D&>(built);
    size_ = b.size_;
    return copyBuilt(b);
}

void BoxCollider2D::BuildShape(b2PolygonShape& out, Vec2 scale, Vec2 pos, float angle) const {
    // The sign is dropped and the floor applied per axis: size -2 at scale 3 gives a half extent
    // of 3, size 0 gives 0.001.
    const float hx = std::max(std::fabs(size_.x) * scale.x * 0.5f, kMinHalfExtent);
    const float hy = std::max(std::fabs(size_.y) * scale.y * 0.5f, kMinHalfExtent);
    const Vec2 o{offset().x * scale.x, offset().y * scale.y};
    const float c = std::cos(angle), s = std::sin(angle);
    const b2Vec2 center(pos.x + c * o.x - s * o.y, pos.y + s * o.x + c * o.y);
    out.SetAsBox(hx, hy, center, angle);
}

}  // namespace tp
