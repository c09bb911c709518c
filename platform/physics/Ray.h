#pragma once
// A half-line in world space, as the camera casts it through a screen point.
#include "platform/runtime/Math.h"

namespace tp {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // need not be unit length; queries measure along its unit vector

    /// The point `distance` world units along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction.normalized() * distance; }
};

}  // namespace tp
