/*
 * Computes a box's world bounds, ray hits and closest points from its local size and center. The
 * transform is read anew for each query, so nothing needs updating when the object moves. Raycast
 * and ClosestPoint work in a space where the box is centered on the origin and aligned with the
 * axes, then carry the result back.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
float& at(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float at(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

Bounds BoxCollider::bounds() const {
    const Affine m = gameObject()->transform()->localToWorld();
    const Vec3 h = size_ * 0.5f;
    Vec3 ext;
    // Absolute values add up the reach of the turned box: a unit cube rotated 45 degrees about z
    // extends 0.707 along x and y.
    for (int i = 0; i < 3; ++i)
        at(ext, i) = std::fabs(m.linear.m[i][0] * h.x) + std::fabs(m.linear.m[i][1] * h.y) +
                     std::fabs(m.linear.m[i][2] * h.z);
    Bounds b;
    b.center = m.apply(center_);
    b.extents = ext;
    return b;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Slabs in the box's own space: the ray's parameter there is still the world
    // distance, because the direction is carried over without renormalising.
    const Affine m = gameObject()->transform()->localToWorld();
    const Mat3 inv = m.linear.inverse();
    const Vec3 d = ray.direction.normalized();
    const Vec3 o = inv * (ray.origin - m.translation) - center_;
    const Vec3 dl = inv * d;
    const Vec3 h = size_ * 0.5f;
    if (dl.sqrMagnitude() == 0) return false;  // a flattened object has no volume
    // A unit cube at the origin, hit from (0, 0, -5) along +z, gives tNear 4.5 and tFar 5.5; with
    // maxDistance 4 it is a miss.
    float tNear = 0, tFar = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        const float oi = at(o, i), di = at(dl, i), hi = std::fabs(at(h, i));
        if (std::fabs(di) < 1e-12f) {
            // The ray runs parallel to this slab, so it is between the two faces for its whole
            // length or not at all.
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    hit.collider = const_cast<BoxCollider*>(this);
    hit.gameObject = gameObject();
    hit.rigidbody = attachedRigidbody();
    hit.distance = tNear;
    hit.point = ray.origin + d * tNear;
    if (axis < 0) {
        hit.normal = -d;  // started inside
    } else {
        Vec3 n;
        at(n, axis) = sign;
        // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
        hit.normal = (inv.transposed() * n).normalized();
    }
    return true;
}

Vec3 BoxCollider::ClosestPoint(Vec3 p) const {
    const Affine m = gameObject()->transform()->localToWorld();
    Vec3 l = m.linear.inverse() * (p - m.translation) - center_;
    const Vec3 h = size_ * 0.5f;
    // A point inside the box is not moved, so it comes back as given, up to rounding.
    for (int i = 0; i < 3; ++i) at(l, i) = std::clamp(at(l, i), -std::fabs(at(h, i)), std::fabs(at(h, i)));
    return m.apply(l + center_);
}

}  // namespace tp
