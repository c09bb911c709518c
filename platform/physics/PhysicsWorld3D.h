#pragma once
// The 3D physics of one scene: simple rigid pieces and trigger zones.
//
// One fixed step (after the 2D world's): every non-kinematic Rigidbody moves, then
// the colliders are swept for overlapping pairs (at least one a trigger, at least
// one moving) and the callbacks go out in three passes, in the order the overlaps
// began: OnTriggerEnter for new pairs, OnTriggerStay for pairs that already
// overlapped, OnTriggerExit for pairs that came apart. A collider leaving the world
// (disabled, deactivated, removed) has its pairs told their exit at once.
//
// Created on first use through `Scene::GetSystem<PhysicsWorld3D>()`.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/SceneSystem.h"

namespace tp {

class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld3D : public SceneSystem {
public:
    explicit PhysicsWorld3D(Scene& scene);
    ~PhysicsWorld3D() override;

    /// The world of `scene`, made on first use.
    static PhysicsWorld3D& Of(Scene& scene);

    void FixedStep() override;
    int order() const override { return -10; }

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g) { gravity_ = g; }

    /// Colliders taking part, in the order they joined.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    /// Called by colliders and bodies as they join and leave; leaving tells exits.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);

private:
    struct Pair {
        Collider* a;
        Collider* b;
        uint64_t key;
        uint64_t seen;  // the last step that found them overlapping
        uint64_t began;
        bool enteredA = false, enteredB = false;  // that side heard the enter
        bool ended = false;
        bool exitTold = false;
    };
    void findPairs();
    void deliver();
    void tellExit(Pair& p);

    Scene& scene_;
    Vec3 gravity_{0, 0, 9.81f};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::unique_ptr<Pair>> pairs_;         // in the order overlaps began
    std::unordered_map<uint64_t, Pair*> byKey_;         // pairs not yet ended
    unsigned nextId_ = 1;
    uint64_t step_ = 0;
    size_t toldCount_ = 0;
};

}  // namespace tp
