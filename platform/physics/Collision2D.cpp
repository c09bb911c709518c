#include "platform/physics/Collision2D.h"

#include <algorithm>

namespace tp {

void Collision2D::SetManifold(const b2Manifold& m, const b2Transform& xfA, float radiusA, const b2Transform& xfB,
                              float radiusB, bool ownIsA) {
    manifold_ = m;
    xfA_ = xfA;
    xfB_ = xfB;
    radiusA_ = radiusA;
    radiusB_ = radiusB;
    // Box2D's normal points from A to B; ours points toward the receiving side.
    sign_ = ownIsA ? -1.0f : 1.0f;
    contactCount = std::min(m.pointCount, 2);
    computed_ = false;
}

std::span<const ContactPoint2D> Collision2D::contacts() const {
    if (!computed_ && contactCount > 0) {
        // Most callbacks never look at the points; they are worked out only here.
        b2WorldManifold wm;
        wm.Initialize(&manifold_, xfA_, radiusA_, xfB_, radiusB_);
        for (int i = 0; i < contactCount; ++i)
            points_[size_t(i)] = {{wm.points[i].x, wm.points[i].y},
                                  {wm.normal.x * sign_, wm.normal.y * sign_},
                                  wm.separations[i]};
    }
    computed_ = true;
    return {points_.data(), size_t(contactCount)};
}

}  // namespace tp
