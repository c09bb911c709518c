#pragma once
// A simple 3D rigid piece (explosion debris, props): the fixed step moves its
// transform by its velocity and turns it by its angular velocity. Gravity pulls
// toward +z, down into the water. Pieces do not collide with anything.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class PhysicsWorld3D;

/// Force: acts over one fixed step, scaled by the mass. Acceleration: the same, mass
/// ignored. Impulse: at once, scaled by the mass. VelocityChange: at once, as given.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) { velocity_ = v; }
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w) { angularVelocity_ = w; }
    float mass() const { return mass_; }
    /// Clamped to at least 0.0001.
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g) { useGravity_ = g; }
    /// A kinematic piece is moved only by game code; forces are dropped.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool k) { isKinematic_ = k; }

    /// Takes effect in the next fixed step.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes the piece away from `point` with `force` falling off linearly to nothing
    /// at `radius` (0: no falloff, any distance); applied at the piece's surface
    /// nearest the blast, so an off-centre blast also spins it. `upwardsModifier`
    /// moves the blast below the ground (toward +z) to throw pieces up.
    void AddExplosionForce(float force, Vec3 point, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// One step of motion. For the world.
    void Integrate(float dt, Vec3 gravity);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 centerOfMass() const;
    float inertia() const;
    Vec3 deltaV(Vec3 v, ForceMode mode) const;

    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingVelocity_;  // velocity changes waiting for the next step
    Vec3 pendingAngular_;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    PhysicsWorld3D* world_ = nullptr;
};

}  // namespace tp
