#pragma once
// A 3D collider: a volume in world space that trigger zones notice and rays hit.
//
// There is no 3D contact solving. A pair of overlapping colliders, at least one of
// them a trigger and at least one moving (a Rigidbody or a Rigidbody2D on its object
// or a parent), gets OnTriggerEnter / Stay / Exit, checked once per fixed step. The
// collider takes part while enabled on an active object; disabling it, deactivating
// the object or removing it ends its overlaps with exits at once.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class PhysicsWorld3D;
class Rigidbody;
struct RaycastHit;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Takes effect at the next fixed step's sweep.
    void setIsTrigger(bool t) { isTrigger_ = t; }

    /// The nearest Rigidbody on the object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    /// The world box around the volume as placed now.
    virtual Bounds bounds() const = 0;
    /// Whether `ray` meets the volume within `maxDistance`; fills `hit` if so.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    /// The point of the volume nearest to `p` (p itself when inside).
    virtual Vec3 ClosestPoint(Vec3 p) const = 0;

    /// The world's number for this collider while it takes part, else 0. For the world.
    unsigned id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld3D;
    bool isTrigger_ = false;
    unsigned id_ = 0;
    PhysicsWorld3D* world_ = nullptr;
};

}  // namespace tp
