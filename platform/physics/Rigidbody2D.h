#pragma once
// A 2D rigid body: the object's transform is moved by the physics step.
//
// The Box2D body is made when the component wakes (or when a collider below it
// needs it first) and freed when the component is removed. Colliders on this object
// and its children (down to the next Rigidbody2D) become its fixtures. The mass is
// set directly and does not follow the colliders' area. While the component is
// disabled, its object inactive or `simulated` off, the body takes no part in the
// world and its contacts end.
#include <optional>

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Motion a body may not make; combine the flags with |.
struct RigidbodyConstraints2D {
    enum : unsigned {
        None = 0,
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezeRotation = 4,
        FreezePosition = FreezePositionX | FreezePositionY,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// World units per second; set it any time (also before the body exists).
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degPerSecond);

    /// The mass as set, whatever the colliders' area.
    float mass() const { return mass_; }
    /// Sets the mass (clamped to at least 0.0001); the inertia follows the colliders' shape.
    void setMass(float m);

    RigidbodyType2D bodyType() const { return type_; }
    /// Changing the type ends the body's contacts (exits now); they begin anew next step.
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    /// RigidbodyConstraints2D flags.
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned c);

    /// Kept for authoring; the world has no gravity.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    /// Linear damping.
    float drag() const { return drag_; }
    void setDrag(float d);
    /// Angular damping.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    /// Whether the body takes part in the world (with the component enabled and active).
    bool simulated() const { return simulated_; }
    /// Takes the body out of the world (its contacts end) or back in.
    void setSimulated(bool s);

    /// The body's world position and rotation (degrees), as of the last step or move.
    Vec2 position() const;
    float rotation() const;
    /// Moves the body to `p` during the next step, sweeping through what lies between.
    void MovePosition(Vec2 p);
    /// Turns the body to `deg` during the next step.
    void MoveRotation(float deg);
    /// Pushes the body's centre; a Force acts over the next step, an Impulse at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Box2D lets bodies that stay still sleep; contacts of sleeping bodies go on.
    bool IsAwake() const;
    void WakeUp();

    /// The Box2D body, made on first use; null once the component is removed. For the
    /// physics layer.
    b2Body* body();
    b2Body* existingBody() const { return body_; }
    /// Re-applies the mass after the fixtures changed. For the physics layer.
    void applyMass();
    /// Applies pending moves before a step and undoes their velocity after it.
    /// For the physics world.
    void beforeStep(float dt);
    void afterStep();
    /// Whether beforeStep / afterStep have anything to do (most bodies, most steps: not).
    bool movesThisStep() const { return movePosition_ || moveRotation_; }
    bool restoresAfterStep() const { return restoreVelocity_; }
    /// Rebuilds the constraint joint where the body now stands. For the physics world.
    void refreshConstraintJoint();
    /// Whether the component is being removed (colliders then look further up).
    bool leaving() const { return leaving_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The values of `built`; the body comes anew at Awake.
    bool ResetAsBuilt(const Component& built) override;

private:
    void applyEnabled();
    void applyType();
    void applyConstraints();
    PhysicsWorld2D& world();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    unsigned constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    bool leaving_ = false;
    Vec2 velocity_;            // kept while there is no body
    float angularVelocity_ = 0;
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    bool restoreVelocity_ = false;
    b2Vec2 savedVelocity_{0, 0};
    float savedAngularVelocity_ = 0;

    b2Body* body_ = nullptr;
    b2Joint* joint_ = nullptr;
    BodyLink2D link_;
    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace tp
