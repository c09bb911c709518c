/*
 * Runs a scene's Box2D world in fixed steps and turns its contacts into enter, stay and exit
 * messages for components. Each step pushes moved transforms into the bodies, lets Box2D solve,
 * writes the moved bodies back and then delivers messages. The contact listener only fills records
 * during the solve, so component callbacks run when the world is unlocked and may remove fixtures
 * or bodies. Contacts ended between steps go through a pending list that the operation ending them
 * flushes. A body's BodyLink2D remembers the last pose of both sides, which tells a moved
 * transform from a moved body.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsMessages.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Collider2D::attach stores the collider in its fixture's user data; the loops below cast it
// without a null check, so a fixture made elsewhere in this world must carry one too.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
BodyLink2D* linkOf(b2Body* b) { return reinterpret_cast<BodyLink2D*>(b->GetUserData().pointer); }

void readTransform(const Transform* t, b2Vec2& pos, float& angle) {
    const Vec3 p = t->position();
    pos.Set(p.x, p.y);
    angle = (t->parent() ? t->eulerAngles().z : t->localEulerAngles().z) * kDeg2Rad;
}

Vec2 velocityOf(const Collider2D* c) {
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

GameObject* bodyObjectOf(const Collider2D* c) {
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->gameObject() : nullptr;
}

/// Whether some component of `own`'s object, or of its body's object, may still want
/// this stay message: most touching pairs have nobody listening on one side or both.
inline bool mayHearStay(const Collider2D* own, uint8_t message) {
    const GameObject* go = own->gameObject();
    if (go->hearsAny(message)) return true;
    const GameObject* body = bodyObjectOf(own);
    return body && body != go && body->hearsAny(message);
}
}  // namespace

// Box2D calls this from inside Step (and from fixture or body removal): it only
// records, the world answers later.
class PhysicsWorld2D::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.begin(c); }
    void EndContact(b2Contact* c) override { w_.end(c); }

private:
    PhysicsWorld2D& w_;
};

PhysicsWorld2D::PhysicsWorld2D(Scene& scene)
    : scene_(scene), world_(b2Vec2(0, 0)), listener_(std::make_unique<Listener>(*this)) {
    world_.SetContactListener(listener_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() { world_.SetContactListener(nullptr); }

PhysicsWorld2D& PhysicsWorld2D::Of(Scene& scene) { return scene.GetSystem<PhysicsWorld2D>(); }

b2Body* PhysicsWorld2D::CreateBody(BodyLink2D& link, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    readTransform(link.transform, def.position, def.angle);
    // Box2D keeps only the address of the link, so the link must stay in place and outlive the
    // body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    b2Body* body = world_.CreateBody(&def);
    // Both remembered poses start equal to the body's, so neither the first sync nor the first
    // pull sees a move that nobody made.
    link.transformPosition = link.bodyPosition = def.position;
    link.transformAngle = link.bodyAngle = def.angle;
    return body;
}

void PhysicsWorld2D::DestroyBody(b2Body* body) {
    world_.DestroyBody(body);
    FlushExits();
}

// A static body at the origin, made on first use. It has no link, which is why the loops over
// bodies test for null.
b2Body* PhysicsWorld2D::ground() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld2D::SyncFromTransform(b2Body* body) {
    BodyLink2D* link = linkOf(body);
    if (!link) return;
    const uint64_t version = link->transform->chainVersion();
    if (version == link->transformVersion) return;  // nobody moved it since the last sync
    link->transformVersion = version;
    b2Vec2 p;
    float a;
    readTransform(link->transform, p, a);
    // A new version need not mean a new 2D pose (a move along z, say); this test keeps such
    // changes from repositioning and waking the body.
    if (p == link->transformPosition && a == link->transformAngle) return;
    body->SetTransform(p, a);
    link->transformPosition = link->bodyPosition = p;
    link->transformAngle = link->bodyAngle = a;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    if (link->rigidbody) link->rigidbody->refreshConstraintJoint();
}

// ---- the step ------------------------------------------------------------------

void PhysicsWorld2D::FixedStep() {
    // Exits still pending are told before the end counter is reset, so that the count deliver
    // reads starts with this step. firstNew_ is taken before Step because the records appended
    // from there on began in it.
    FlushExits();
    endsInStep_ = 0;
    pushTransforms();
    ++stepCount_;
    firstNew_ = records_.size();
    stepping_ = true;
    if (s_stepSpy) s_stepSpy->BeforeStep(world_, Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    world_.Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
    stepping_ = false;
    pullTransforms();
    deliver();
}

void PhysicsWorld2D::pushTransforms() {
    const float dt = Time::fixedDeltaTime();
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        BodyLink2D* link = linkOf(b);
        if (!link || !b->IsEnabled()) continue;
        // (SyncFromTransform's own first test, asked here: most bodies were not moved.)
        if (link->transform->chainVersion() != link->transformVersion) SyncFromTransform(b);
        // Runs after the sync, so that a refit refreshes the broad-phase box at the body's new
        // pose. A unit box scaled from 1 to 2 has its half extents grow from 0.5 to 1 here.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) colliderOf(f)->RefitIfMoved();
        if (link->rigidbody && link->rigidbody->movesThisStep()) link->rigidbody->beforeStep(dt);
    }
}

void PhysicsWorld2D::SyncTransforms() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        if (!linkOf(b) || !b->IsEnabled()) continue;
        SyncFromTransform(b);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) colliderOf(f)->RefitIfMoved();
    }
}

void PhysicsWorld2D::pullTransforms() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        BodyLink2D* link = linkOf(b);
        if (!link || !link->rigidbody || !b->IsEnabled()) continue;
        if (link->rigidbody->restoresAfterStep()) link->rigidbody->afterStep();
        const b2Vec2 p = b->GetPosition();
        const float a = b->GetAngle();
        Transform* t = link->transform;
        bool moved = false;
        // Only a pose that differs from the remembered one is written, so a resting body leaves
        // its transform and version stamp alone. z is carried over, since Box2D knows only x and
        // y.
        if (!(p == link->bodyPosition)) {
            moved = true;
            if (t->parent()) {
                t->setPosition({p.x, p.y, t->position().z});
            } else {
                const Vec3 lp = t->localPosition();
                t->setLocalPosition({p.x, p.y, lp.z});
            }
            link->bodyPosition = p;
        }
        if (a != link->bodyAngle) {
            if (t->parent()) {
                Vec3 e = t->eulerAngles();
                e.z = a * kRad2Deg;
                t->setEulerAngles(e);
            } else {
                Vec3 e = t->localEulerAngles();
                e.z = a * kRad2Deg;
                t->setLocalEulerAngles(e);
            }
            link->bodyAngle = a;
            moved = true;
        }
        if (moved) {
            // The pose is read back from the transform instead of copied from the body: radians to
            // degrees and back may not give the same float, and a later sync could take the
            // difference for a move and reposition the body.
            readTransform(t, link->transformPosition, link->transformAngle);
            link->transformVersion = t->chainVersion();
        }
    }
}

// ---- contact records -------------------------------------------------------------

void PhysicsWorld2D::begin(b2Contact* c) {
    // Each touch gets its own record, held by pointer so that byContact_ and pendingExits_ can
    // keep raw addresses while records_ grows.
    auto r = std::make_unique<Record>();
    r->a = colliderOf(c->GetFixtureA());
    r->b = colliderOf(c->GetFixtureB());
    r->contact = c;
    r->trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    r->step = stepCount_;
    byContact_[c] = r.get();
    records_.push_back(std::move(r));
}

void PhysicsWorld2D::end(b2Contact* c) {
    auto it = byContact_.find(c);
    if (it == byContact_.end()) return;
    Record* r = it->second;
    // The contact pointer is dropped at once, since Box2D may free the contact after this call or
    // report the same one again on a new touch, which then gets a new record.
    byContact_.erase(it);
    r->contact = nullptr;
    r->ended = true;
    ++endsInStep_;
    if (!stepping_) pendingExits_.push_back(r);
}

void PhysicsWorld2D::FlushExits() {
    if (flushing_) return;  // the outer flush tells what callbacks end meanwhile
    flushing_ = true;
    // The size is read on every pass and the entries are reached by index, because a callback may
    // append to the list and move its storage.
    for (size_t i = 0; i < pendingExits_.size(); ++i) tellExit(*pendingExits_[i]);
    pendingExits_.clear();
    flushing_ = false;
}

// ---- callbacks ------------------------------------------------------------------------

namespace {
Collision2D makeCollision(Collider2D* own, Collider2D* other, b2Contact* contact, bool ownIsA) {
    Collision2D c;
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.collider = other;
    c.otherCollider = own;
    c.rigidbody = other->attachedRigidbody();
    c.otherRigidbody = own->attachedRigidbody();
    c.relativeVelocity = velocityOf(other) - velocityOf(own);
    if (contact) {
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        c.SetManifold(*contact->GetManifold(), fa->GetBody()->GetTransform(), fa->GetShape()->m_radius,
                      fb->GetBody()->GetTransform(), fb->GetShape()->m_radius, ownIsA);
    }
    return c;
}
}  // namespace

// Tells one side of a record. r.ended is tested before each component because an earlier callback
// may have ended the contact, with its exit already sent; an enter or stay after that would come
// out of order.
void PhysicsWorld2D::send(Record& r, bool sideA, bool stay, void (Component::*onTrigger)(Collider2D*),
                          void (Component::*onCollision)(const Collision2D&)) {
    Collider2D* own = sideA ? r.a : r.b;
    Collider2D* other = sideA ? r.b : r.a;
    if (r.trigger) {
        auto tell = [&](Component& c) {
            if (!r.ended && (!stay || c.hears(Component::kHearsTriggerStay2D))) (c.*onTrigger)(other);
        };
        if (stay) physics::SendStayTo(own->gameObject(), bodyObjectOf(own), Component::kHearsTriggerStay2D, tell);
        else physics::SendTo(own->gameObject(), bodyObjectOf(own), false, tell);
    } else {
        const Collision2D col = makeCollision(own, other, r.contact, sideA);
        auto tell = [&](Component& c) {
            if (!r.ended && (!stay || c.hears(Component::kHearsStay2D))) (c.*onCollision)(col);
        };
        if (stay) physics::SendStayTo(own->gameObject(), bodyObjectOf(own), Component::kHearsStay2D, tell);
        else physics::SendTo(own->gameObject(), bodyObjectOf(own), false, tell);
    }
}

void PhysicsWorld2D::tellExit(Record& r) {
    if (r.exitTold) return;
    r.exitTold = true;
    r.ended = true;
    ++toldCount_;
    for (int side = 0; side < 2; ++side) {
        const bool sideA = side == 0;
        // Only a side that was sent the enter hears the exit. A contact that begins and ends
        // within one step has neither flag, so it passes in silence and is merely marked for
        // removal.
        if (!(sideA ? r.enteredA : r.enteredB)) continue;
        Collider2D* own = sideA ? r.a : r.b;
        Collider2D* other = sideA ? r.b : r.a;
        if (r.trigger) {
            physics::SendTo(own->gameObject(), bodyObjectOf(own), true,
                            [&](Component& c) { c.OnTriggerExit2D(other); });
        } else {
            const Collision2D col = makeCollision(own, other, nullptr, sideA);
            physics::SendTo(own->gameObject(), bodyObjectOf(own), true,
                            [&](Component& c) { c.OnCollisionExit2D(col); });
        }
    }
}

void PhysicsWorld2D::deliver() {
    // Contacts cannot begin outside the step, so the list only shrinks from here on;
    // anything ended by a callback is told at once by the operation that ended it.
    // Every record older than this step has been entered (or told its exit and dropped)
    // by the last delivery: only this step's are looked at for enters.
    const size_t n = records_.size();
    for (size_t i = firstNew_; i < n; ++i) {
        Record& r = *records_[i];
        if (r.ended || r.enteredA) continue;
        // Set before sending, so that a callback which ends the contact still gets its exit. If
        // A's enter handler disables A's collider, the exit goes to A at once, the rest of A's
        // components skip the enter, and B hears neither message.
        r.enteredA = true;
        send(r, true, false, &Component::OnTriggerEnter2D, &Component::OnCollisionEnter2D);
        if (r.ended) continue;
        r.enteredB = true;
        send(r, false, false, &Component::OnTriggerEnter2D, &Component::OnCollisionEnter2D);
    }
    // A stay goes out only to a side where someone may still want it (asked here, before
    // the call: most sides of most pairs have nobody listening).
    for (size_t i = 0; i < n; ++i) {
        Record& r = *records_[i];
        // A contact that began in step 7 gets its enter in step 7 and its first stay in step 8.
        if (r.ended || r.step == stepCount_) continue;
        const uint8_t message = r.trigger ? Component::kHearsTriggerStay2D : Component::kHearsStay2D;
        if (mayHearStay(r.a, message))
            send(r, true, true, &Component::OnTriggerStay2D, &Component::OnCollisionStay2D);
        if (!r.ended && mayHearStay(r.b, message))
            send(r, false, true, &Component::OnTriggerStay2D, &Component::OnCollisionStay2D);
    }
    // Every contact that ended before this step was told then (FixedStep flushes first):
    // with no end since, there is nothing to tell.
    if (endsInStep_ > 0)
        for (size_t i = 0; i < n; ++i) {
            Record& r = *records_[i];
            if (r.ended) tellExit(r);
        }
    // Has to come before the erase, because the pending list holds raw pointers to the records.
    // The erase also drops records whose exits were told between steps, which toldCount_ counted.
    FlushExits();
    if (toldCount_ > 0) {
        std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->exitTold; });
        toldCount_ = 0;
    }
}

}  // namespace tp
