#pragma once
// What a behaviour is told about one 2D contact, from its own side.
//
// A Collision2D lives for the callback it is passed to; keep the objects it names
// through Ref<> if they are needed later. Copies stay valid: the touching points are
// worked out, on first asking, from the contact's own copy of Box2D's manifold.
#include <array>
#include <span>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include "platform/runtime/Math.h"

namespace tp {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;        // world position of the touch
    Vec2 normal;       // unit, pointing from the other collider toward this one
    float separation;  // negative while the shapes overlap
};

struct Collision2D {
    GameObject* gameObject = nullptr;      // the other object
    Transform* transform = nullptr;        // the other object's transform
    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // this side's own collider
    Rigidbody2D* rigidbody = nullptr;      // the other collider's body; null when it is static
    Rigidbody2D* otherRigidbody = nullptr; // this side's body; null when static
    Vec2 relativeVelocity;                 // the other body's velocity minus this one's
    int contactCount = 0;                  // touching points of this step (none in an exit)

    /// The touching points of this step.
    std::span<const ContactPoint2D> contacts() const;
    ContactPoint2D GetContact(int i) const { return contacts()[size_t(i)]; }

    /// Keeps what the points are made from. For the physics world.
    void SetManifold(const b2Manifold& m, const b2Transform& xfA, float radiusA, const b2Transform& xfB,
                     float radiusB, bool ownIsA);

private:
    b2Manifold manifold_{};
    b2Transform xfA_{}, xfB_{};
    float radiusA_ = 0, radiusB_ = 0;
    float sign_ = 1;
    mutable bool computed_ = false;
    mutable std::array<ContactPoint2D, 2> points_{};
};

}  // namespace tp
