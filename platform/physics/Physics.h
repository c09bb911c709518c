#pragma once
// Questions to a scene's 3D colliders, and the pointer's pick through both worlds.
// They never create a world.
#include <limits>

#include "platform/runtime/Math.h"

namespace tp {

class Collider;
class Collider2D;
class GameObject;
class Rigidbody;
class Scene;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the collider's body, if any
    Vec3 point;
    Vec3 normal;                       // of the face hit, unit, toward the ray
    float distance = 0;                // along the ray, in world units
    explicit operator bool() const { return collider != nullptr; }
};

/// What a pointer ray meets first, among 3D and 2D colliders alike.
struct PickHit {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;      // set when a 3D collider was hit
    Collider2D* collider2D = nullptr;  // set when a 2D collider was hit
    Vec3 point;
    float distance = 0;
    explicit operator bool() const { return gameObject != nullptr; }
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest 3D collider that `ray` meets within `maxDistance`. A ray that
    /// starts inside a volume hits it at distance 0.
    static RaycastHit Raycast(Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                              bool hitTriggers = true);
    /// The nearest of the 3D hit and the 2D hit (Physics2D::GetRayIntersection); on a
    /// tie the 3D collider wins.
    static PickHit Pick(Scene& scene, const Ray& ray, float maxDistance = kInfinity, bool hitTriggers = true);
};

}  // namespace tp
