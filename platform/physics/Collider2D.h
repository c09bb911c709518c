#pragma once
// A 2D collider: one Box2D fixture on the body of the nearest Rigidbody2D on its
// object or a parent, or, without one, on a static body of its own that follows the
// object's transform.
//
// The fixture exists while the component is enabled on an active object; disabling
// it, deactivating the object or removing it ends its contacts (with exits). The
// shape follows the object's world scale (x, y) and is refitted in place when a
// shape value changes, so contacts in progress go on without a new enter.
#include <cstdint>

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Rigidbody2D;

/// A world-space axis-aligned box.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    /// A trigger reports overlaps (OnTrigger*2D) and pushes nothing; changing it ends
    /// the collider's contacts, which begin again as the new kind next step.
    void setIsTrigger(bool t);
    Vec2 offset() const { return offset_; }
    /// The shape's centre in the object's local space (scaled with it).
    void setOffset(Vec2 o);
    /// Surface values of new contacts (0.4 and 0 unless set).
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    /// Which colliders it makes contacts with, as Box2D's mask bits over their
    /// categories (every collider is in category 1; all bits unless set). At 0 it
    /// touches nothing and hears no trigger or collision message, and the physics never
    /// tests it against anything, while point and ray queries (the pointer) still find it.
    uint16_t collisionMask() const { return collisionMask_; }
    void setCollisionMask(uint16_t mask);

    /// The body this collider moves with, or null when it is static.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// The shape's world box as placed now (also while disabled).
    Bounds2D bounds() const;
    /// Whether the world point lies inside the shape as placed now.
    bool OverlapPoint(Vec2 p) const;

    /// The fixture, or null while the collider takes no part. For the physics layer.
    b2Fixture* fixture() const { return fixture_; }
    /// Makes the fixture again where it belongs (a body came or went above it). For the
    /// physics layer.
    void Reattach();
    /// Refits the shape if the object's scale or place on its body changed. For the
    /// physics world, once per step.
    void RefitIfMoved();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// For ResetAsBuilt: the values of `built`; the fixture comes anew at OnEnable.
    bool copyBuilt(const Collider2D& built);
    /// The shape in its body's frame, for a collider object that stands at `pos`,
    /// turned by `angle` (radians) in that frame, with world scale `scale` (positive).
    virtual void BuildShape(b2PolygonShape& out, Vec2 scale, Vec2 pos, float angle) const = 0;
    /// Call after a shape value changed.
    void ShapeChanged();

private:
    struct Placement { Vec2 scale; Vec2 pos; float angle; bool operator==(const Placement&) const = default; };
    Placement placementOnBody() const;
    void attach();
    void detach();
    void refit();
    void fillShape(b2PolygonShape& out, const Placement& p) const;
    PhysicsWorld2D& world();

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    uint16_t collisionMask_ = 0xFFFF;

    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* staticBody_ = nullptr;
    BodyLink2D staticLink_;
    Placement placed_{};
    uint64_t placedStamp_ = 0;  // the transforms' stamps when placed_ was last checked
    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace tp
