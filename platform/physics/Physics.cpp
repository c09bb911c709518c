/*
 * Answers ray questions by trying each 3D collider of the scene's world in turn, and picks for a
 * pointer by setting that result against the 2D one. Without a 3D world the ray hits nothing, and
 * the pick can still find a 2D collider.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/runtime/Scene.h"

namespace tp {

RaycastHit Physics::Raycast(Scene& scene, const Ray& ray, float maxDistance, bool hitTriggers) {
    RaycastHit best;
    auto* w = scene.FindSystem<PhysicsWorld3D>();
    if (!w) return best;
    float reach = maxDistance;
    for (Collider* c : w->colliders()) {
        if (!hitTriggers && c->isTrigger()) continue;
        RaycastHit h;
        // Strictly nearer only: the first collider to join wins a tie.
        if (c->Raycast(ray, reach, h) && (!best || h.distance < best.distance)) {
            best = h;
            // Shortens the ray for the remaining colliders: after a hit at 5, one that is first
            // met at 8 is out of reach.
            reach = h.distance;
        }
    }
    return best;
}

PickHit Physics::Pick(Scene& scene, const Ray& ray, float maxDistance, bool hitTriggers) {
    PickHit pick;
    const RaycastHit h3 = Raycast(scene, ray, maxDistance, hitTriggers);
    const RaycastHit2D h2 = Physics2D::GetRayIntersection(scene, ray, maxDistance, hitTriggers);
    // Both distances run along the same ray, so they compare directly: 3D at 4 and 2D at 4 gives
    // the 3D collider.
    if (h3 && (!h2 || h3.distance <= h2.distance)) {
        pick.gameObject = h3.gameObject;
        pick.collider = h3.collider;
        pick.point = h3.point;
        pick.distance = h3.distance;
    } else if (h2) {
        pick.gameObject = h2.gameObject;
        pick.collider2D = h2.collider;
        pick.point = h2.point;
        pick.distance = h2.distance;
    }
    return pick;
}

}  // namespace tp
