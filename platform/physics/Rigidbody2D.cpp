/*
 * Wraps one Box2D body and keeps the component's settings usable while no body exists. The body is
 * made on demand by body() from the stored fields; after that, setters update both the field and
 * the body, while velocity and position are read from the body. Awake gathers colliders from below
 * and OnDestroy hands them on before the body goes. Around a world step, beforeStep turns a
 * pending move into a temporary velocity and afterStep puts the old one back. Changes that can end
 * contacts flush the exits afterwards.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
b2BodyType toBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Normally gone in OnDestroy; this covers a body made for a collider before the
    // component ever woke.
    if (body_ && world_) {
        if (joint_) world_->world().DestroyJoint(joint_);
        world_->DestroyBody(body_);
    }
}

PhysicsWorld2D& Rigidbody2D::world() {
    if (!world_) world_ = &PhysicsWorld2D::Of(*scene());
    return *world_;
}

// Returns the body, building it on first call. Once OnDestroy has begun it builds no more, so
// callers may get null.
b2Body* Rigidbody2D::body() {
    if (body_ || leaving_) return body_;
    link_.transform = transform();
    link_.rigidbody = this;
    body_ = world().CreateBody(link_, toBox2D(type_));
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    // Comes before the spin and the mass: changing this flag makes Box2D zero the angular velocity
    // and recompute the mass.
    body_->SetFixedRotation((constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
    body_->SetLinearVelocity({velocity_.x, velocity_.y});
    // The component speaks degrees per second, Box2D radians.
    body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
    applyMass();
    applyConstraints();
    if (!(simulated_ && enabled() && gameObject()->activeInHierarchy())) body_->SetEnabled(false);
    return body_;
}

void Rigidbody2D::Awake() {
    body();
    // Colliders below that woke first sit on static bodies of their own: take them.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->fixture() && c->attachedRigidbody() != this) c->Reattach();
}

void Rigidbody2D::OnEnable() {
    if (!body()) return;
    applyEnabled();
}

void Rigidbody2D::OnDisable() {
    if (body_ && body_->IsEnabled()) {
        // Disabling destroys the body's contacts, so their exits are told right after, once Box2D
        // has returned.
        body_->SetEnabled(false);
        world().FlushExits();
    }
}

void Rigidbody2D::OnDestroy() {
    // Raised first so that nothing called from here on can make body() build a replacement.
    leaving_ = true;
    if (!body_) return;
    // Collected before any is moved, since reattaching changes the fixture list being walked.
    std::vector<Collider2D*> mine;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        mine.push_back(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
    for (Collider2D* c : mine) c->Reattach();  // to a body further up, or static
    // The joint goes before the body: Box2D frees a body's joints with it, which would leave
    // joint_ dangling.
    if (joint_) world().world().DestroyJoint(joint_);
    joint_ = nullptr;
    b2Body* b = body_;
    // Cleared before the body is destroyed, because DestroyBody tells exits and their callbacks
    // may come back to this component.
    body_ = nullptr;
    world().DestroyBody(b);
}

// Copies the settings of `built` into this component so it can start over. Refuses with false for
// a derived class, whose extra fields would not be copied, and while a body or joint still exists.
// Clearing leaving_ lets body() build again, and a null world_ is looked up anew from the scene.
bool Rigidbody2D::ResetAsBuilt(const Component& built) {
    if (typeid(*this) != typeid(Rigidbody2D) || body_ || joint_) return false;
    const auto& b = static_cast<const Rigidbody2D&>(built);
    type_ = b.type_;
    mass_ = b.mass_;
    gravityScale_ = b.gravityScale_;
    drag_ = b.drag_;
    angularDrag_ = b.angularDrag_;
    constraints_ = b.constraints_;
    simulated_ = b.simulated_;
    leaving_ = false;
    velocity_ = b.velocity_;
    angularVelocity_ = b.angularVelocity_;
    movePosition_ = b.movePosition_;
    moveRotation_ = b.moveRotation_;
    restoreVelocity_ = b.restoreVelocity_;
    savedVelocity_ = b.savedVelocity_;
    savedAngularVelocity_ = b.savedAngularVelocity_;
    link_ = {};
    world_ = nullptr;
    return true;
}

void Rigidbody2D::applyEnabled() {
    if (!body_) return;
    const bool on = simulated_ && isActiveAndEnabled() && !leaving_;
    // Nothing to do when the state already matches; this also spares a needless sync or flush.
    if (body_->IsEnabled() == on) return;
    if (on) {
        // Re-enter the world where the transform stands now.
        body_->SetEnabled(true);
        world().SyncFromTransform(body_);
    } else {
        body_->SetEnabled(false);
        world().FlushExits();
    }
}

// Has to run again after whatever makes Box2D recompute mass from fixture density, such as a
// change of type or of fixed rotation. Bodies that are not dynamic are left alone.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // The inertia is that of the solid colliders with the mass spread evenly over
    // their area; the mass itself is ours.
    float area = 0, inertia = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData md;
        // With density 1 the computed mass is the shape's area.
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
        inertia += md.I;
    }
    b2MassData md;
    md.mass = mass_;
    md.center.SetZero();
    // Scales the unit-density inertia to our mass: a centred 2 by 1 box has area 2 and inertia
    // 0.833, so mass 4 gives 4 * 0.833 / 2 = 1.67. Without solid colliders the body turns like a
    // unit square, whose inertia is mass / 6.
    md.I = area > 0 ? mass_ * inertia / area : mass_ / 6.0f;
    body_->SetMassData(&md);
}

// Rebuilds the constraints from scratch: the old joint is always dropped, and a new one is made
// only for a dynamic body with a frozen axis.
void Rigidbody2D::applyConstraints() {
    if (!body_) return;
    b2World& w = world().world();
    if (joint_) {
        w.DestroyJoint(joint_);
        joint_ = nullptr;
    }
    const bool fixRot = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    if (body_->IsFixedRotation() != fixRot) {
        body_->SetFixedRotation(fixRot);
        applyMass();  // Box2D recomputes the mass from density when this changes
    }
    const bool fx = (constraints_ & RigidbodyConstraints2D::FreezePositionX) != 0;
    const bool fy = (constraints_ & RigidbodyConstraints2D::FreezePositionY) != 0;
    if (!(fx || fy) || body_->GetType() != b2_dynamicBody) return;
    // Box2D has no per-axis lock: a joint to the ground holds the frozen axis inside
    // the solver, so a frozen body meets pushes along that axis as if it were immovable.
    const b2Vec2 at = body_->GetPosition();
    if (fx && fy) {
        // Both axes frozen: a pin at the current position, around which the body can still turn
        // unless its rotation is frozen too.
        b2RevoluteJointDef def;
        def.Initialize(world().ground(), body_, at);
        joint_ = w.CreateJoint(&def);
    } else {
        b2WheelJointDef def;
        // A wheel joint lets the body slide along the given axis and holds it across: freezing x
        // passes (0, 1), leaving y free.
        def.Initialize(world().ground(), body_, at, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
        joint_ = w.CreateJoint(&def);
    }
}

// The joint holds the body to where it stood when the joint was made, so a body that has been
// placed elsewhere needs a new one.
void Rigidbody2D::refreshConstraintJoint() {
    if (joint_) applyConstraints();
}

// ---- values ---------------------------------------------------------------------

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degPerSecond) {
    angularVelocity_ = degPerSecond;
    if (body_) body_->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

void Rigidbody2D::setMass(float m) {
    // Kept above zero because AddForce divides by it.
    mass_ = std::max(m, 0.0001f);
    applyMass();
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    body_->SetType(toBox2D(t));  // ends the body's contacts; they begin again next step
    // SetType resets the mass data, so ours goes back in; the joint follows because only dynamic
    // bodies carry one.
    applyMass();
    applyConstraints();
    world().FlushExits();
}

void Rigidbody2D::setConstraints(unsigned c) {
    if (c == constraints_) return;
    constraints_ = c;
    applyConstraints();
}

void Rigidbody2D::setGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setSimulated(bool s) {
    if (s == simulated_) return;
    simulated_ = s;
    applyEnabled();
}

Vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    const Vec3 p = gameObject()->transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : gameObject()->transform()->eulerAngles().z;
}

// Only stores the target; beforeStep consumes it, and of several calls before a step the last one
// counts.
void Rigidbody2D::MovePosition(Vec2 p) { movePosition_ = p; }
void Rigidbody2D::MoveRotation(float deg) { moveRotation_ = deg; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) {
        // Before a body exists an impulse goes into the stored velocity, 6 on a mass of 2 adding
        // 3, and body() starts with it. A continuous force has no step to act over and is dropped.
        if (mode == ForceMode2D::Impulse) velocity_ = velocity_ + force / mass_;
        return;
    }
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::beforeStep(float dt) {
    if (!movePosition_ && !moveRotation_) return;
    if (body_->GetType() == b2_staticBody) {
        // A static body does not sweep; it is placed.
        const b2Vec2 p = movePosition_ ? b2Vec2(movePosition_->x, movePosition_->y) : body_->GetPosition();
        body_->SetTransform(p, moveRotation_ ? *moveRotation_ * kDeg2Rad : body_->GetAngle());
    } else {
        // Both velocities are saved even when only one target is set, because afterStep restores
        // the two together.
        savedVelocity_ = body_->GetLinearVelocity();
        savedAngularVelocity_ = body_->GetAngularVelocity();
        restoreVelocity_ = true;
        // Box2D caps what a body may travel or turn in one step; a longer move jumps.
        if (movePosition_) {
            const b2Vec2 to(movePosition_->x, movePosition_->y);
            const b2Vec2 d = to - body_->GetPosition();
            if (d.Length() < 0.9f * b2_maxTranslation) {
                // The speed that covers the distance in exactly one step: 0.1 units with a dt of
                // 0.02 gives 5 units per second.
                body_->SetLinearVelocity((1.0f / dt) * d);
            } else {
                body_->SetTransform(to, body_->GetAngle());
                // The body is already at the target, so any speed left would carry it past during
                // the step.
                body_->SetLinearVelocity(b2Vec2(0, 0));
            }
        }
        if (moveRotation_) {
            const float to = *moveRotation_ * kDeg2Rad, d = to - body_->GetAngle();
            if (std::fabs(d) < 0.9f * b2_maxRotation) {
                body_->SetAngularVelocity(d / dt);
            } else {
                body_->SetTransform(body_->GetPosition(), to);
                body_->SetAngularVelocity(0);
            }
        }
        // A sleeping body would be skipped by the solver and never reach its target.
        body_->SetAwake(true);
    }
    // A target serves one step; without the reset the body would be driven there again on the
    // next.
    movePosition_.reset();
    moveRotation_.reset();
}

// Gives back the velocity from before the move, so the speed borrowed to reach the target does not
// carry on into later steps.
void Rigidbody2D::afterStep() {
    if (!restoreVelocity_) return;
    restoreVelocity_ = false;
    body_->SetLinearVelocity(savedVelocity_);
    body_->SetAngularVelocity(savedAngularVelocity_);
}

}  // namespace tp
