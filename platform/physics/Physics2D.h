#pragma once
// Questions to a scene's 2D world, answered where the colliders stand now (objects
// moved since the last step included). They never create the world: a scene without
// colliders answers "nothing".
#include <limits>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

class Collider2D;
class GameObject;
class Scene;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point;                        // where the ray meets the collider's plane
    float distance = 0;                // along the ray, in world units
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    /// A collider whose shape holds `point`, or null. Triggers count unless told not to.
    static Collider2D* OverlapPoint(Scene& scene, Vec2 point, bool hitTriggers = true);
    /// Every collider whose shape holds `point`.
    static std::vector<Collider2D*> OverlapPointAll(Scene& scene, Vec2 point, bool hitTriggers = true);
    /// The nearest collider that a 3D ray meets, each collider lying flat in the plane
    /// z = its object's world z (how a press through the camera finds a 2D collider).
    static RaycastHit2D GetRayIntersection(Scene& scene, const Ray& ray,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           bool hitTriggers = true);
};

}  // namespace tp
