/*
 * Answers point and ray questions from the scene's Box2D world. Each query first brings bodies and
 * shapes up to date with their transforms, then tests fixtures exactly and maps a hit back to its
 * collider. Point queries go through Box2D's broad phase; the ray query walks the bodies itself,
 * since each collider lies in a plane of its own depth.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Calls `found` for each collider that holds the point. Its result steers the search: true goes
// on, false stops it.
template <typename F>
void queryPoint(Scene& scene, Vec2 point, bool hitTriggers, F&& found) {
    auto* w = scene.FindSystem<PhysicsWorld2D>();
    if (!w) return;
    w->SyncTransforms();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        bool triggers;
        F* found;
        bool ReportFixture(b2Fixture* f) override {
            if ((triggers || !f->IsSensor()) && f->TestPoint(p)) return (*found)(colliderOf(f));
            return true;
        }
    } q;
    q.p.Set(point.x, point.y);
    q.triggers = hitTriggers;
    q.found = &found;
    b2AABB box;
    // The small box only gathers candidates, whose broad-phase boxes are larger than their shapes;
    // TestPoint makes the decision.
    box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
    w->world().QueryAABB(&q, box);
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vec2 point, bool hitTriggers) {
    Collider2D* hit = nullptr;
    queryPoint(scene, point, hitTriggers, [&](Collider2D* c) {
        hit = c;
        // One collider is enough. With several under the point, the search order decides which it
        // is.
        return false;
    });
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 point, bool hitTriggers) {
    std::vector<Collider2D*> out;
    queryPoint(scene, point, hitTriggers, [&](Collider2D* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

RaycastHit2D Physics2D::GetRayIntersection(Scene& scene, const Ray& ray, float maxDistance, bool hitTriggers) {
    RaycastHit2D best;
    auto* w = scene.FindSystem<PhysicsWorld2D>();
    const Vec3 d = ray.direction.normalized();
    // A ray that runs parallel to the z planes meets none of them, and the division by d.z below
    // would blow up.
    if (!w || std::fabs(d.z) < 1e-9f) return best;
    w->SyncTransforms();
    float bestT = maxDistance;
    for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (!hitTriggers && f->IsSensor()) continue;
            Collider2D* c = colliderOf(f);
            const float z = c->transform()->position().z;
            // Distance to the collider's plane: from z = -10 with d.z = 0.8, the plane z = 0 is
            // met at 10 / 0.8 = 12.5. The direction has unit length, so this is in world units.
            const float t = (z - ray.origin.z) / d.z;
            // Skips planes behind the origin or beyond the best so far. A hit at exactly
            // maxDistance counts, but one level with an earlier hit does not replace it.
            if (t < 0 || t > bestT || (best && t == bestT)) continue;
            const Vec3 p = ray.origin + d * t;
            if (!f->TestPoint({p.x, p.y})) continue;
            bestT = t;
            best = {c, c->gameObject(), p, t};
        }
    }
    return best;
}

}  // namespace tp
