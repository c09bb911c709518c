#pragma once
// Bare physics of a played match: the game's Box2D world copied every ten steps
// (bodies, fixtures, joints, world flags, as they stand just before the step), each
// copy rebuilt in a fresh b2World and stepped as many steps as the game stepped it
// until the next copy, at the game's step settings. Only the steps are timed: what
// the whole game costs over that is the cost of everything that is not physics.
//
// The copies are taken by a `PhysicsWorld2D::StepSpy` on the match's thread; a match
// played again from the same seed plays the same steps, so the match that is timed
// runs without the spy.
#include <ctime>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld2D.h"

namespace tp::bench {

struct FixtureCopy {
    b2PolygonShape shape;
    float density, friction, restitution, restitutionThreshold;
    bool sensor;
    b2Filter filter;
};

struct BodyCopy {
    b2BodyDef def;
    b2MassData mass;
    std::vector<FixtureCopy> fixtures;
};

struct JointCopy {
    b2JointType type;
    int bodyA, bodyB;  // indices into the snapshot's bodies
    bool collideConnected;
    b2Vec2 anchorA, anchorB, axisA;
    float referenceAngle, lower, upper, motorSpeed, maxMotor, stiffness, damping;
    bool limit, motor;
};

struct WorldCopy {
    b2Vec2 gravity;
    bool allowSleeping, warmStarting, continuous, subStepping;
    float dt;
    int velocityIterations, positionIterations;
    int steps = 0;  // the game's steps from this copy to the next (or the match's end)
    std::vector<BodyCopy> bodies;
    std::vector<JointCopy> joints;
};

/// Takes a copy of the world every `every` steps and counts the steps in between.
class WorldRecorder : public PhysicsWorld2D::StepSpy {
public:
    explicit WorldRecorder(int every = 10) : every_(every) {}

    void BeforeStep(const b2World& w, float dt, int velocityIterations, int positionIterations) override {
        if (&w != last_ || copies.empty() || copies.back().steps >= every_) {
            last_ = &w;
            copies.push_back(Copy(w, dt, velocityIterations, positionIterations));
        }
        ++copies.back().steps;
        ++steps;
    }

    /// Joint types the copy does not know (the rebuilt world leaves them out).
    int unknownJoints = 0;
    long long steps = 0;
    std::vector<WorldCopy> copies;

private:
    WorldCopy Copy(const b2World& w, float dt, int vi, int pi) {
        WorldCopy c;
        c.gravity = w.GetGravity();
        c.allowSleeping = w.GetAllowSleeping();
        c.warmStarting = w.GetWarmStarting();
        c.continuous = w.GetContinuousPhysics();
        c.subStepping = w.GetSubStepping();
        c.dt = dt;
        c.velocityIterations = vi;
        c.positionIterations = pi;
        c.bodies.reserve(size_t(w.GetBodyCount()));
        std::vector<const b2Body*> order;
        for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
            order.push_back(b);
            BodyCopy bc;
            b2BodyDef& d = bc.def;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.allowSleep = b->IsSleepingAllowed();
            d.awake = b->IsAwake();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.enabled = b->IsEnabled();
            d.gravityScale = b->GetGravityScale();
            b->GetMassData(&bc.mass);
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (f->GetType() != b2Shape::e_polygon) continue;  // the game makes boxes only
                bc.fixtures.push_back({*static_cast<const b2PolygonShape*>(f->GetShape()), f->GetDensity(),
                                       f->GetFriction(), f->GetRestitution(), f->GetRestitutionThreshold(),
                                       f->IsSensor(), f->GetFilterData()});
            }
            c.bodies.push_back(std::move(bc));
        }
        auto indexOf = [&](const b2Body* b) {
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i] == b) return int(i);
            return -1;
        };
        for (const b2Joint* j = w.GetJointList(); j; j = j->GetNext()) {
            JointCopy jc{};
            jc.type = j->GetType();
            jc.bodyA = indexOf(const_cast<b2Joint*>(j)->GetBodyA());
            jc.bodyB = indexOf(const_cast<b2Joint*>(j)->GetBodyB());
            jc.collideConnected = j->GetCollideConnected();
            if (jc.type == e_revoluteJoint) {
                auto* r = static_cast<const b2RevoluteJoint*>(j);
                jc.anchorA = r->GetLocalAnchorA();
                jc.anchorB = r->GetLocalAnchorB();
                jc.referenceAngle = r->GetReferenceAngle();
                jc.limit = r->IsLimitEnabled();
                jc.lower = r->GetLowerLimit();
                jc.upper = r->GetUpperLimit();
                jc.motor = r->IsMotorEnabled();
                jc.motorSpeed = r->GetMotorSpeed();
                jc.maxMotor = r->GetMaxMotorTorque();
            } else if (jc.type == e_wheelJoint) {
                auto* wh = static_cast<const b2WheelJoint*>(j);
                jc.anchorA = wh->GetLocalAnchorA();
                jc.anchorB = wh->GetLocalAnchorB();
                jc.axisA = wh->GetLocalAxisA();
                jc.limit = wh->IsLimitEnabled();
                jc.lower = wh->GetLowerLimit();
                jc.upper = wh->GetUpperLimit();
                jc.motor = wh->IsMotorEnabled();
                jc.motorSpeed = wh->GetMotorSpeed();
                jc.maxMotor = wh->GetMaxMotorTorque();
                jc.stiffness = wh->GetStiffness();
                jc.damping = wh->GetDamping();
            } else {
                ++unknownJoints;
                continue;
            }
            c.joints.push_back(jc);
        }
        return c;
    }

    int every_;
    const b2World* last_ = nullptr;
};

/// The process's processor time in seconds (all threads: the simulator plays on its own),
/// which other programs on the machine leave alone better than the wall clock.
inline double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

/// Rebuilds `c` in a fresh world and returns the processor seconds its steps take there.
inline double StepBare(const WorldCopy& c) {
    b2World w(c.gravity);
    w.SetAllowSleeping(c.allowSleeping);
    w.SetWarmStarting(c.warmStarting);
    w.SetContinuousPhysics(c.continuous);
    w.SetSubStepping(c.subStepping);
    std::vector<b2Body*> bodies;
    bodies.reserve(c.bodies.size());
    for (const BodyCopy& bc : c.bodies) {
        b2Body* b = w.CreateBody(&bc.def);
        for (const FixtureCopy& fc : bc.fixtures) {
            b2FixtureDef fd;
            fd.shape = &fc.shape;
            fd.density = fc.density;
            fd.friction = fc.friction;
            fd.restitution = fc.restitution;
            fd.restitutionThreshold = fc.restitutionThreshold;
            fd.isSensor = fc.sensor;
            fd.filter = fc.filter;
            b->CreateFixture(&fd);
        }
        if (bc.def.type == b2_dynamicBody) b->SetMassData(&bc.mass);
        bodies.push_back(b);
    }
    for (const JointCopy& jc : c.joints) {
        if (jc.bodyA < 0 || jc.bodyB < 0) continue;
        b2Body* a = bodies[size_t(jc.bodyA)];
        b2Body* b = bodies[size_t(jc.bodyB)];
        if (jc.type == e_revoluteJoint) {
            b2RevoluteJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.collideConnected = jc.collideConnected;
            d.localAnchorA = jc.anchorA;
            d.localAnchorB = jc.anchorB;
            d.referenceAngle = jc.referenceAngle;
            d.enableLimit = jc.limit;
            d.lowerAngle = jc.lower;
            d.upperAngle = jc.upper;
            d.enableMotor = jc.motor;
            d.motorSpeed = jc.motorSpeed;
            d.maxMotorTorque = jc.maxMotor;
            w.CreateJoint(&d);
        } else {
            b2WheelJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.collideConnected = jc.collideConnected;
            d.localAnchorA = jc.anchorA;
            d.localAnchorB = jc.anchorB;
            d.localAxisA = jc.axisA;
            d.enableLimit = jc.limit;
            d.lowerTranslation = jc.lower;
            d.upperTranslation = jc.upper;
            d.enableMotor = jc.motor;
            d.motorSpeed = jc.motorSpeed;
            d.maxMotorTorque = jc.maxMotor;
            d.stiffness = jc.stiffness;
            d.damping = jc.damping;
            w.CreateJoint(&d);
        }
    }
    const double t0 = CpuSeconds();
    for (int i = 0; i < c.steps; ++i) w.Step(c.dt, c.velocityIterations, c.positionIterations);
    return CpuSeconds() - t0;
}

}  // namespace tp::bench
