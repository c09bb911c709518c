/*
 * Sweeps the colliders' boxes along y for overlapping pairs and tells the components on both sides
 * when an overlap begins, lasts and ends. The step counter links the phases: findPairs stamps
 * pairs with the current step, and deliver compares those stamps to choose between enter and stay.
 * Pairs live on the heap and are dropped only at the end of deliver, so a callback that removes
 * colliders leaves the indexes and references in use valid.
 */
#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMessages.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
GameObject* bodyObjectOf(const Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    return rb ? rb->gameObject() : nullptr;
}

// Whether a body (of either world) carries the collider: looked up when needed, as
// objects may be re-parented or given a body at any time.
bool moving(const Collider* c) { return c->GetComponentInParent<Rigidbody>() || c->GetComponentInParent<Rigidbody2D>(); }

// Boxes overlap when their centres are no further apart than the summed extents on all three axes.
// Touching counts: centres 3 apart with extents 1 and 2 still overlap.
bool overlaps(const Bounds& a, const Bounds& b) {
    const Vec3 d = a.center - b.center, e = a.extents + b.extents;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}
}  // namespace

PhysicsWorld3D::PhysicsWorld3D(Scene& scene) : scene_(scene) {}
PhysicsWorld3D::~PhysicsWorld3D() = default;

PhysicsWorld3D& PhysicsWorld3D::Of(Scene& scene) { return scene.GetSystem<PhysicsWorld3D>(); }

// An id of 0 means "not in the world", so adding twice does nothing. A collider that rejoins gets
// a fresh id, and its new pairs get new keys.
void PhysicsWorld3D::Add(Collider* c) {
    if (c->id_) return;
    c->id_ = nextId_++;
    colliders_.push_back(c);
}

// The id is cleared before any callback runs, so a nested Remove of the same collider returns at
// once.
void PhysicsWorld3D::Remove(Collider* c) {
    if (!c->id_) return;
    c->id_ = 0;
    std::erase(colliders_, c);
    // Callbacks below may remove more colliders; they only mark pairs, never add.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = *pairs_[i];
        if ((p.a == c || p.b == c) && !p.exitTold) tellExit(p);
    }
}

void PhysicsWorld3D::Add(Rigidbody* rb) {
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
}

void PhysicsWorld3D::Remove(Rigidbody* rb) { std::erase(bodies_, rb); }

void PhysicsWorld3D::FixedStep() {
    ++step_;
    const float dt = Time::fixedDeltaTime();
    for (Rigidbody* rb : bodies_) rb->Integrate(dt, gravity_);
    findPairs();
    deliver();
}

void PhysicsWorld3D::findPairs() {
    struct Entry {
        Collider* c;
        Bounds b;
        float lo, hi;     // along y, the lanes' direction, where boxes spread out most
        int moving = -1;  // unknown until a candidate pair asks
        bool isMoving() {
            if (moving < 0) moving = tp::moving(c) ? 1 : 0;
            return moving == 1;
        }
    };
    // Only a trigger makes a pair: without one (the queue's press boxes are plain
    // colliders) there is nothing to look for, and every pair still open ends.
    const bool anyTrigger = std::any_of(colliders_.begin(), colliders_.end(), [](Collider* c) { return c->isTrigger(); });
    std::vector<Entry> entries;
    if (anyTrigger) {
        entries.reserve(colliders_.size());
        for (Collider* c : colliders_) {
            const Bounds b = c->bounds();
            entries.push_back({c, b, b.center.y - b.extents.y, b.center.y + b.extents.y, -1});
        }
    }
    // Equal lower edges fall back to the id, which keeps the order of new pairs repeatable.
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return x.lo < y.lo || (x.lo == y.lo && x.c->id() < y.c->id());
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        // Sorted by lower edge, the first box starting above e.hi ends the search: for a box from
        // 0 to 2, one starting at 1.5 is tested and one at 2.5 stops the loop.
        for (size_t j = i + 1; j < entries.size() && entries[j].lo <= e.hi; ++j) {
            Entry& f = entries[j];
            if (!(e.c->isTrigger() || f.c->isTrigger()) || !overlaps(e.b, f.b)) continue;
            // Tested last because it may walk up the hierarchy; the answer is then kept in the
            // entry.
            if (!e.isMoving() && !f.isMoving()) continue;
            Collider* a = e.c->id() < f.c->id() ? e.c : f.c;
            Collider* b = a == e.c ? f.c : e.c;
            // The lower id goes in the high half, so ids 3 and 7 give the same key whichever box
            // the sweep met first.
            const uint64_t key = (uint64_t(a->id()) << 32) | b->id();
            auto it = byKey_.find(key);
            if (it != byKey_.end()) {
                // Only `seen` moves on; `began` keeps its old step, which makes deliver send a
                // stay.
                it->second->seen = step_;
                continue;
            }
            auto p = std::make_unique<Pair>(Pair{a, b, key, step_, step_});
            byKey_[key] = p.get();
            pairs_.push_back(std::move(p));
        }
    }
    for (auto& p : pairs_)
        if (!p->ended && p->seen != step_) p->ended = true;
}

void PhysicsWorld3D::deliver() {
    const size_t n = pairs_.size();
    for (size_t i = 0; i < n; ++i) {
        Pair& p = *pairs_[i];
        if (p.ended || p.began != step_) continue;
        // Set before sending: if a callback ends the pair, this side still hears its exit, while
        // the other side hears neither enter nor exit.
        p.enteredA = true;
        physics::SendTo(p.a->gameObject(), bodyObjectOf(p.a), false, [&](Component& c) {
            if (!p.ended) c.OnTriggerEnter(p.b);
        });
        if (p.ended) continue;
        p.enteredB = true;
        physics::SendTo(p.b->gameObject(), bodyObjectOf(p.b), false, [&](Component& c) {
            if (!p.ended) c.OnTriggerEnter(p.a);
        });
    }
    for (size_t i = 0; i < n; ++i) {
        Pair& p = *pairs_[i];
        if (p.ended || p.began == step_) continue;
        physics::SendTo(p.a->gameObject(), bodyObjectOf(p.a), false, [&](Component& c) {
            if (!p.ended) c.OnTriggerStay(p.b);
        });
        physics::SendTo(p.b->gameObject(), bodyObjectOf(p.b), false, [&](Component& c) {
            if (!p.ended) c.OnTriggerStay(p.a);
        });
    }
    for (size_t i = 0; i < n; ++i)
        if (pairs_[i]->ended && !pairs_[i]->exitTold) tellExit(*pairs_[i]);
    if (toldCount_ > 0) {
        std::erase_if(pairs_, [](const std::unique_ptr<Pair>& p) { return p->exitTold; });
        toldCount_ = 0;
    }
}

void PhysicsWorld3D::tellExit(Pair& p) {
    // Marked before the callbacks, so a collider removed by one of them cannot have this exit told
    // twice.
    p.ended = p.exitTold = true;
    ++toldCount_;
    // Uses the stored key, as Remove has already zeroed the collider's id.
    byKey_.erase(p.key);
    // Only a side that heard the enter hears the exit.
    if (p.enteredA)
        physics::SendTo(p.a->gameObject(), bodyObjectOf(p.a), true, [&](Component& c) { c.OnTriggerExit(p.b); });
    if (p.enteredB)
        physics::SendTo(p.b->gameObject(), bodyObjectOf(p.b), true, [&](Component& c) { c.OnTriggerExit(p.a); });
}

}  // namespace tp
