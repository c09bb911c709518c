#pragma once
// The 2D physics of one scene: a Box2D world without gravity behind the
// Rigidbody2D and Collider2D components.
//
// One fixed step (`FixedStep`, after every behaviour's FixedUpdate):
//   1. transforms that game code moved are pushed into their bodies, pending
//      MovePosition targets become velocities, collider shapes follow scale changes;
//   2. one b2World::Step; Box2D's contact listener only records begins and ends;
//   3. body positions (x, y; the transform keeps its z) and rotations (z) are
//      written back to the transforms;
//   4. callbacks go out, in three passes in the order the contacts began:
//      enters, then stays (every contact that was already touching), then exits.
// Callbacks run when the world is unlocked: they may change velocities, enable or
// disable colliders and bodies, create and destroy objects. A contact that ends
// outside the step (a collider disabled, an object deactivated or removed) is told
// at once, as an exit, to each side that heard its enter and can still hear.
//
// Created on first use through `Scene::GetSystem<PhysicsWorld2D>()`; the scene
// removes every object before its systems, so every body is gone before the world.
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/runtime/SceneSystem.h"

namespace tp {

class Collider2D;
class Component;
class Rigidbody2D;
class Scene;
struct Collision2D;
class Transform;

/// What a Box2D body mirrors; owned by the component that made the body and
/// reached from the body's user data.
struct BodyLink2D {
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for the static body of a lone collider
    // The placement both sides agreed on at the last sync, as each side reads it
    // (a transform may round what it is given): a side that differs has moved.
    b2Vec2 transformPosition{0, 0};
    float transformAngle = 0;          // radians
    b2Vec2 bodyPosition{0, 0};
    float bodyAngle = 0;
    uint64_t transformVersion = 0;     // the transform's chainVersion at the last sync
};

class PhysicsWorld2D : public SceneSystem {
public:
    explicit PhysicsWorld2D(Scene& scene);
    ~PhysicsWorld2D() override;

    /// The world of `scene`, made on first use.
    static PhysicsWorld2D& Of(Scene& scene);

    void FixedStep() override;
    int order() const override { return -20; }

    /// The Box2D world; locked (no changes) only inside `FixedStep`'s b2World::Step.
    b2World& world() { return world_; }
    const b2World& world() const { return world_; }

    /// A body placed at `link`'s transform; the caller owns it and frees it with
    /// DestroyBody. Its user data points at `link`, which must outlive it.
    b2Body* CreateBody(BodyLink2D& link, b2BodyType type);
    /// Frees a body made by CreateBody (its fixtures and joints go with it) and tells
    /// the exits of the contacts that ended.
    void DestroyBody(b2Body* body);
    /// A static body without fixtures, anchoring the constraint joints.
    b2Body* ground();

    /// Tells the exits of contacts that ended outside the step. Every operation that
    /// may end contacts (destroying fixtures or bodies, disabling bodies, changing a
    /// body's type) calls this once Box2D has returned: never from inside Box2D.
    void FlushExits();

    /// Pushes a transform into its body now if game code moved it.
    void SyncFromTransform(b2Body* body);
    /// Brings every body and shape to where game code has put their objects since the
    /// last step (queries do this first).
    void SyncTransforms();

    /// Calls `found(collider, box)` for every collider on an enabled dynamic body,
    /// with the shape's box as the bodies stood after the last step (a polygon's skin
    /// left out): what trigger zones on static bodies would test against.
    template <typename F>
    void ForEachDynamicBox(F&& found) const {
        for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const b2Shape* shape = f->GetShape();
                b2AABB box;
                shape->ComputeAABB(&box, b->GetTransform(), 0);
                const b2Vec2 skin(shape->m_radius, shape->m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
                found(reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer), box);
            }
        }
    }

    /// Benchmarks: hears every world of this thread just before its b2World::Step, with
    /// the step's settings (the bare-physics benchmark copies the world from here).
    struct StepSpy {
        virtual ~StepSpy() = default;
        virtual void BeforeStep(const b2World& world, float dt, int velocityIterations, int positionIterations) = 0;
    };
    static inline thread_local StepSpy* s_stepSpy = nullptr;

    /// Number of touching pairs the world tracks (ended ones not yet told included).
    size_t trackedContactCount() const { return records_.size(); }

private:
    struct Record {
        Collider2D* a;        // Box2D's fixture A side
        Collider2D* b;
        b2Contact* contact;   // null once ended
        bool trigger;
        bool enteredA = false, enteredB = false;  // that side heard the enter
        bool ended = false;
        bool exitTold = false;
        uint64_t step;        // the step in which the contact began
    };
    class Listener;

    void pushTransforms();
    void pullTransforms();
    void deliver();
    /// Tells one side of a live contact, through the trigger or the collision message
    /// given (enter or stay: a stay skips components that turned out not to want it);
    /// a callback that ends the contact silences the rest.
    void send(Record& r, bool sideA, bool stay, void (Component::*onTrigger)(Collider2D*),
              void (Component::*onCollision)(const Collision2D&));
    void tellExit(Record& r);
    void begin(b2Contact* c);
    void end(b2Contact* c);

    Scene& scene_;
    b2World world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<std::unique_ptr<Record>> records_;          // in the order contacts began
    std::unordered_map<b2Contact*, Record*> byContact_;     // touching contacts only
    std::vector<Record*> pendingExits_;                     // ended outside the step
    uint64_t stepCount_ = 0;
    size_t firstNew_ = 0;    // records_ before this step's Step began
    size_t endsInStep_ = 0;  // contacts ended since this step began (after its first flush)
    size_t toldCount_ = 0;   // records told their exit, waiting to be dropped
    bool stepping_ = false;
    bool flushing_ = false;
};

}  // namespace tp
