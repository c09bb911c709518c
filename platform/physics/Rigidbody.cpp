/*
 * Moves a rigid piece with simple per-step integration. Forces, torques and explosions are turned
 * into velocity changes by deltaV and gathered in the pending fields; Integrate, called by the
 * world for enabled pieces, adds them to the velocities and then moves the transform. Mass and
 * inertia matter just when a force is converted, so changing the mass later does not alter what is
 * already pending.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {
// The rotation by |w| radians about w.
Mat3 axisAngle(Vec3 w) {
    const float angle = w.magnitude();
    Mat3 r;
    // Too small a turn to have a usable axis: dividing by the angle would blow up.
    if (angle < 1e-9f) return r;
    const Vec3 a = w / angle;
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    // A quarter turn about z has c = 0 and s = 1, giving m[1][0] = 1 and m[0][1] = -1.
    r.m[0][0] = t * a.x * a.x + c;       r.m[0][1] = t * a.x * a.y - s * a.z; r.m[0][2] = t * a.x * a.z + s * a.y;
    r.m[1][0] = t * a.x * a.y + s * a.z; r.m[1][1] = t * a.y * a.y + c;       r.m[1][2] = t * a.y * a.z - s * a.x;
    r.m[2][0] = t * a.x * a.z - s * a.y; r.m[2][1] = t * a.y * a.z + s * a.x; r.m[2][2] = t * a.z * a.z + c;
    return r;
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// The floor keeps the divisions by mass in deltaV finite.
void Rigidbody::setMass(float m) { mass_ = std::max(m, 0.0001f); }
void Rigidbody::setDrag(float d) { drag_ = std::max(d, 0.0f); }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = std::max(d, 0.0f); }

void Rigidbody::OnEnable() {
    if (!world_) world_ = &PhysicsWorld3D::Of(*scene());
    world_->Add(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(this);
}

// With mass 2 and a step of 0.02, an input of 10 gives 0.1 as Force, 0.2 as Acceleration, 5 as
// Impulse and 10 as VelocityChange.
Vec3 Rigidbody::deltaV(Vec3 v, ForceMode mode) const {
    switch (mode) {
        case ForceMode::Force: return v * (Time::fixedDeltaTime() / mass_);
        case ForceMode::Acceleration: return v * Time::fixedDeltaTime();
        case ForceMode::Impulse: return v / mass_;
        default: return v;
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!isKinematic_) pendingVelocity_ += deltaV(force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    // Torque over a solid's inertia; the modes read as for forces.
    const Vec3 dv = deltaV(torque, mode);
    // For these two modes deltaV has already divided by the mass; multiplying it back leaves
    // torque over inertia.
    const bool byMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    pendingAngular_ += byMass ? dv * (mass_ / inertia()) : dv;
}

Vec3 Rigidbody::centerOfMass() const {
    if (auto* c = GetComponent<Collider>()) return c->bounds().center;
    return gameObject()->transform()->position();
}

float Rigidbody::inertia() const {
    // A uniform box of the collider's size, averaged over the three axes.
    Vec3 e{0.5f, 0.5f, 0.5f};
    if (auto* c = GetComponent<Collider>()) e = c->bounds().extents;
    // A box with half extents e has inertia mass / 3 times the sum of two squares per axis; the
    // mean of the three is 2/9 of mass times the full sum. Mass 1 and half extents 0.5 give 1/6.
    // The floor protects the division in AddTorque.
    return std::max(mass_ * (e.x * e.x + e.y * e.y + e.z * e.z) * (2.0f / 9.0f), 1e-6f);
}

void Rigidbody::AddExplosionForce(float force, Vec3 point, float radius, float upwardsModifier, ForceMode mode) {
    if (isKinematic_) return;
    const Vec3 blast = point + Vec3{0, 0, upwardsModifier};
    const Vec3 com = centerOfMass();
    const Collider* col = GetComponent<Collider>();
    // Without a collider the surface point is the centre, so the cross product below is zero and
    // the blast adds no spin.
    const Vec3 surface = col ? col->ClosestPoint(blast) : com;
    const float dist = (surface - blast).magnitude();
    if (radius > 0 && dist > radius) return;
    // At distance 4 with radius 10, 0.6 of the force is left.
    const float scale = radius > 0 ? 1 - dist / radius : 1;
    Vec3 dir = (com - blast).normalized();
    if (dir.sqrMagnitude() == 0) dir = {0, 0, -1};  // right on the blast: straight up
    const Vec3 f = dir * (force * scale);
    AddForce(f, mode);
    // Pushed at its surface, off the line through the centre, the piece turns.
    AddTorque(Cross(surface - com, f), mode);
}

void Rigidbody::Integrate(float dt, Vec3 gravity) {
    if (isKinematic_) {
        // Dropped so that forces queued before the piece became kinematic do not fire when it is
        // released.
        pendingVelocity_ = pendingAngular_ = {};
        return;
    }
    velocity_ += pendingVelocity_;
    angularVelocity_ += pendingAngular_;
    pendingVelocity_ = pendingAngular_ = {};
    if (useGravity_) velocity_ += gravity * dt;
    // This form of damping cannot reverse the motion, however large the drag or the step: drag 1
    // over 0.02 keeps about 0.98 of the speed.
    velocity_ *= 1.0f / (1.0f + drag_ * dt);
    angularVelocity_ *= 1.0f / (1.0f + angularDrag_ * dt);
    Transform* t = gameObject()->transform();
    // The position uses the velocity just updated, and a piece at rest leaves its transform
    // unwritten.
    if (velocity_.sqrMagnitude() > 0) t->setPosition(t->position() + velocity_ * dt);
    if (angularVelocity_.sqrMagnitude() > 0)
        t->setEulerAngles(EulerFromMatrix(axisAngle(angularVelocity_ * dt) * t->rotation()));
}

}  // namespace tp
