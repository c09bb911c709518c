#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsMessages.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
// The nearest body above (or on) the object that is not being removed.
Rigidbody2D* nearestRigidbody(const GameObject* go) {
    // The walk starts at the object itself, so its own body wins over a parent's. A body that is
    // leaving is passed over, which lets colliders move on to the next one up.
    for (const Transform* t = go->transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
            if (!rb->leaving()) return rb;
    return nullptr;
}

float zAngle(const Transform* t) { return (t->parent() ? t->eulerAngles().z : t->localEulerAngles().z) * kDeg2Rad; }
}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

PhysicsWorld2D& Collider2D::world() {
    if (!world_) world_ = &PhysicsWorld2D::Of(*scene());
    return *world_;
}

bool Collider2D::copyBuilt(const Collider2D& built) {
    if (fixture_ || staticBody_) return false;
    isTrigger_ = built.isTrigger_;
    offset_ = built.offset_;
    friction_ = built.friction_;
    bounciness_ = built.bounciness_;
    collisionMask_ = built.collisionMask_;
    rigidbody_ = nullptr;
    staticLink_ = {};
    placed_ = {};
    world_ = nullptr;
    return true;
}

void Collider2D::OnEnable() { attach(); }
void Collider2D::OnDisable() { detach(); }
void Collider2D::OnDestroy() { detach(); }

Collider2D::Placement Collider2D::placementOnBody() const {
    const Transform* t = gameObject()->transform();
    const Vec3 s = t->lossyScale();
    // The absolute value keeps a mirrored object (scale -2) at a positive size of 2. Position and
    // angle stay zero when the collider sits on its body's object or on its own static body, as
    // the body then stands where the object does.
    Placement p{{std::fabs(s.x), std::fabs(s.y)}, {0, 0}, 0};
    if (!rigidbody_ || rigidbody_->gameObject() == gameObject()) return p;
    // A collider below its body: its place in the body's frame.
    const Transform* bt = rigidbody_->gameObject()->transform();
    const Vec3 wp = t->position(), bp = bt->position();
    const float ba = zAngle(bt);
    // Turns the world offset back by the body's angle. With the body at (1, 0) turned 90 degrees
    // and the collider at (1, 2), the offset (0, 2) becomes (2, 0) in the body's frame.
    const float c = std::cos(-ba), sn = std::sin(-ba);
    const float dx = wp.x - bp.x, dy = wp.y - bp.y;
    p.pos = {c * dx - sn * dy, sn * dx + c * dy};
    p.angle = zAngle(t) - ba;
    return p;
}

void Collider2D::fillShape(b2PolygonShape& out, const Placement& p) const { BuildShape(out, p.scale, p.pos, p.angle); }

void Collider2D::attach() {
    if (fixture_) return;
    Rigidbody2D* rb = nearestRigidbody(gameObject());
    b2Body* body = rb ? rb->body() : nullptr;
    if (!body) {
        rb = nullptr;
        staticLink_.transform = transform();
        staticLink_.rigidbody = nullptr;
        staticBody_ = world().CreateBody(staticLink_, b2_staticBody);
        body = staticBody_;
    }
    rigidbody_ = rb;
    placed_ = placementOnBody();
    b2PolygonShape shape;
    fillShape(shape, placed_);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;  // the body's mass is set directly
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.filter.maskBits = collisionMask_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    if (rb) rb->applyMass();
}

void Collider2D::detach() {
    if (!fixture_) return;
    b2Fixture* f = fixture_;
    // Cleared before callbacks can run, so one that disables this collider again finds nothing to
    // detach.
    fixture_ = nullptr;
    f->GetBody()->DestroyFixture(f);  // touching contacts end here
    if (staticBody_) {
        world().world().DestroyBody(staticBody_);
        staticBody_ = nullptr;
    } else if (rigidbody_) {
        rigidbody_->applyMass();
    }
    // Runs while rigidbody_ is still set, because exit messages look up the body's object through
    // it.
    world().FlushExits();
    if (!fixture_) rigidbody_ = nullptr;  // unless a callback attached it again
}

void Collider2D::Reattach() {
    // Nothing is torn down when the nearest body is still the same, so contacts in progress
    // survive.
    if (fixture_ && nearestRigidbody(gameObject()) == rigidbody_) return;
    detach();
    if (isActiveAndEnabled() && !physics::IsLeaving(gameObject())) attach();
}

void Collider2D::refit() {
    placed_ = placementOnBody();
    // Box2D keeps its own copy of the shape, so the edit must go to the fixture's one. The cast
    // holds because attach makes polygons only.
    fillShape(*static_cast<b2PolygonShape*>(fixture_->GetShape()), placed_);
    // Placing the body where it is refreshes the fixture's broad-phase box; the
    // contacts it has are kept and re-measured in the next step.
    b2Body* b = fixture_->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());
    // Box2D does not update contacts whose bodies all sleep, so a moving body is woken to have the
    // new shape measured.
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    if (rigidbody_) rigidbody_->applyMass();
}

void Collider2D::ShapeChanged() {
    if (fixture_) refit();
}

void Collider2D::RefitIfMoved() {
    if (!fixture_) return;
    // On its body's own object the shape follows only the scales up the chain; below
    // it, also where it sits: nothing to measure while those stamps stand still.
    const Transform* t = transform();
    uint64_t stamp = t->chainScaleVersion();
    if (rigidbody_ && rigidbody_->gameObject() != gameObject())
        stamp = std::max(t->chainVersion(), rigidbody_->transform()->chainVersion());
    if (stamp == placedStamp_) return;
    placedStamp_ = stamp;
    if (!(placementOnBody() == placed_)) refit();
}

void Collider2D::setIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    // A contact cannot change its kind: end the old ones, the new kind begins next step.
    if (fixture_) {
        detach();
        attach();
    }
}

void Collider2D::setOffset(Vec2 o) {
    if (o == offset_) return;
    offset_ = o;
    ShapeChanged();
}

void Collider2D::setFriction(float f) {
    // Box2D mixes both surfaces' values when a contact begins, so contacts in progress keep their
    // old friction.
    friction_ = f;
    if (fixture_) fixture_->SetFriction(f);
}

void Collider2D::setBounciness(float b) {
    bounciness_ = b;
    if (fixture_) fixture_->SetRestitution(b);
}

void Collider2D::setCollisionMask(uint16_t mask) {
    if (mask == collisionMask_) return;
    collisionMask_ = mask;
    if (!fixture_) return;
    // Box2D drops the contacts the new mask forbids at the next step, without telling
    // anyone: end them here, with their exits; the allowed ones begin again.
    detach();
    attach();
}

Bounds2D Collider2D::bounds() const {
    const Transform* t = gameObject()->transform();
    const Vec3 s = t->lossyScale(), p = t->position();
    b2PolygonShape shape;
    // Passing the world placement as if it were a place on a body gives vertices already in world
    // space, so this works without a fixture.
    BuildShape(shape, {std::fabs(s.x), std::fabs(s.y)}, {p.x, p.y}, zAngle(t));
    Bounds2D b{{shape.m_vertices[0].x, shape.m_vertices[0].y}, {shape.m_vertices[0].x, shape.m_vertices[0].y}};
    for (int i = 1; i < shape.m_count; ++i) {
        b.min = {std::min(b.min.x, shape.m_vertices[i].x), std::min(b.min.y, shape.m_vertices[i].y)};
        b.max = {std::max(b.max.x, shape.m_vertices[i].x), std::max(b.max.y, shape.m_vertices[i].y)};
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (fixture_) return fixture_->TestPoint({point.x, point.y});
    const Transform* t = gameObject()->transform();
    const Vec3 s = t->lossyScale(), p = t->position();
    b2PolygonShape shape;
    BuildShape(shape, {std::fabs(s.x), std::fabs(s.y)}, {p.x, p.y}, zAngle(t));
    // The vertices are in world space already, so the test must not move them again.
    b2Transform identity;
    identity.SetIdentity();
    return shape.TestPoint(identity, {point.x, point.y});
}

}  // namespace tp
