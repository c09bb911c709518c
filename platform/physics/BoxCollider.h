#pragma once
// A box volume: `size` along the object's local axes around `center`, carried by
// the object's full world placement (position, rotation, scale).
#include "platform/physics/Collider.h"

namespace tp {

class BoxCollider : public Collider {
public:
    /// Local values; the world placement is read from the transform at every use.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c) { center_ = c; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) { size_ = s; }

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vec3 ClosestPoint(Vec3 p) const override;

private:
    Vec3 center_;
    Vec3 size_{1, 1, 1};
};

}  // namespace tp
