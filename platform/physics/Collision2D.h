#pragma once
// What a behaviour is told about one 2D contact, from its own side.
//
// A Collision2D lives only for the callback it is passed to; keep the objects it
// names through Ref<> if they are needed later.
#include <array>
#include <span>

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

    /// The touching points of this step (none in an exit).
    std::span<const ContactPoint2D> contacts() const { return {points.data(), size_t(contactCount)}; }
    int contactCount = 0;
    std::array<ContactPoint2D, 2> points{};
};

}  // namespace tp
