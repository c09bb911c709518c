/*
 * Checks 3D trigger zones, explosion forces and raycasts on boxes built by the fixture's Cube.
 * Cube adds no Rigidbody, so a cube takes part as a still collider unless a test gives it a body
 * or parents it to something that moves. Trigger calls are counted by a Zone3DRecorder on each
 * cube and compared with the number of 0.02 s steps the volumes overlap. The queries are checked
 * against distances worked out from the boxes' faces.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platform/physics/PhysicsTestKit.h"

using namespace tp;
using namespace tp::test;

namespace {

struct Zone3DRecorder : Component {
    int enter = 0, stay = 0, exit = 0;
    // Set on enter and stay but left alone on exit, so a test can still ask who was in the zone
    // after it has left.
    Collider* last = nullptr;
    void OnTriggerEnter(Collider* c) override { ++enter; last = c; }
    void OnTriggerStay(Collider* c) override { ++stay; last = c; }
    void OnTriggerExit(Collider*) override { ++exit; }
};

struct World3D : ::testing::Test {
    Scene scene;
    void SetUp() override { scene.Load(); }

    GameObject* Cube(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
        GameObject* go = scene.CreateObject(name);
        go->transform()->setPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        go->AddComponent<Zone3DRecorder>();
        return go;
    }
    static Zone3DRecorder& Z(GameObject* go) { return *go->GetComponent<Zone3DRecorder>(); }
};

TEST_F(World3D, TriggerZoneHearsAModelWalkingThrough) {
    // A pavement tile, a troop whose model (a child) carries the 3D collider and
    // whose root walks on a 2D body, and scenery that never moves.
    GameObject* tile = Cube("Tile", {0, 2, 0}, {2, 1, 0.2f}, true);
    // The rock lies inside the tile's volume from the start, so its zero count below comes from
    // the pairing rule and not from distance.
    GameObject* scenery = Cube("Rock", {0.5f, 2, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* troop = scene.CreateObject("Troop");
    troop->AddComponent<BoxCollider2D>();
    troop->AddComponent<Rigidbody2D>();
    troop->AddComponent<Driver>()->v = {0, 2};
    // The model has no Rigidbody and is carried by its parent's 2D body. Its depth of 1.2 around z
    // = -0.5 reaches z = 0.1, which makes it overlap the thin tile around z = 0.
    GameObject* model = Cube("Model", {0, 0, -0.5f}, {0.6f, 0.6f, 1.2f});
    model->transform()->SetParent(troop->transform());

    Steps(scene, 100);  // y from 0 to 4: overlapping the tile from 1.2 to 2.8
    EXPECT_EQ(Z(tile).enter, 1);
    EXPECT_EQ(Z(tile).last, model->GetComponent<Collider>());
    // The overlap is 1.6 units long at 0.04 a step, so 40 steps. The first is the enter, which
    // leaves 39 stays, with one step of slack for rounding at the edges.
    EXPECT_NEAR(Z(tile).stay, 39, 1) << "every step of the 0.8 s overlap after the enter";
    EXPECT_EQ(Z(tile).exit, 1);
    EXPECT_EQ(Z(model).enter, 1) << "both sides hear it";
    EXPECT_EQ(Z(model).exit, 1);
    EXPECT_EQ(Z(scenery).enter, 0) << "two unmoving colliders are never paired";
}

TEST_F(World3D, DisablingAColliderInsideAZoneEndsItAtOnce) {
    GameObject* tile = Cube("Tile", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* piece = Cube("Piece", {0, 0, 0}, {1, 1, 1});
    // Without gravity the piece stays in the middle of the zone, so three steps give one enter and
    // two stays.
    piece->AddComponent<Rigidbody>()->setUseGravity(false);
    Steps(scene, 3);
    ASSERT_EQ(Z(tile).enter, 1);
    ASSERT_EQ(Z(tile).stay, 2);
    piece->GetComponent<Collider>()->setEnabled(false);
    // No step has run since the collider was disabled, so both exits must come from inside
    // setEnabled.
    EXPECT_EQ(Z(tile).exit, 1);
    EXPECT_EQ(Z(piece).exit, 1);
    Steps(scene, 3);
    EXPECT_EQ(Z(tile).stay, 2);
    piece->SetActive(false);
    // Enabling the collider is not enough to bring it back while its object is inactive.
    piece->GetComponent<Collider>()->setEnabled(true);
    Steps(scene, 1);
    EXPECT_EQ(Z(tile).enter, 1) << "an inactive object takes no part";
}

TEST_F(World3D, ExplosionThrowsPiecesAwayAndTheySink) {
    const Vec3 blast{0, 0, 0};
    struct Piece { Vec3 at; GameObject* go = nullptr; };
    // The first three are 1, 2 and 3 from the blast, in rising order for the speed check. The
    // fourth, at 1.5, is checked for direction alone, and the last lies outside the radius of 10.
    std::vector<Piece> pieces = {{{1, 0, 0}}, {{0, 2, 0}}, {{-3, 0, 0}}, {{0, 0, -1.5f}}, {{20, 0, 0}}};
    for (auto& p : pieces) {
        p.go = Cube("Piece", p.at, {0.4f, 0.4f, 0.4f});
        p.go->AddComponent<Rigidbody>()->setUseGravity(false);
    }
    for (auto& p : pieces) p.go->GetComponent<Rigidbody>()->AddExplosionForce(500, blast, 10);
    Steps(scene, 1);
    // Starts far above any expected speed so that the first piece passes the comparison.
    float lastSpeed = 1e9f;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const Vec3 v = pieces[i].go->GetComponent<Rigidbody>()->velocity();
        const Vec3 away = pieces[i].at.normalized();
        EXPECT_GT(Dot(v.normalized(), away), 0.999f) << "piece " << i << " flies straight away";
        if (i < 3) {
            EXPECT_LT(v.magnitude(), lastSpeed) << "nearer pieces fly faster";
            lastSpeed = v.magnitude();
        }
    }
    // Exact equality is meant: with gravity off and no force from the blast, nothing may have
    // touched this velocity.
    EXPECT_EQ(pieces.back().go->GetComponent<Rigidbody>()->velocity(), Vec3{}) << "beyond the radius";

    // An off-centre blast spins a piece; gravity then pulls it down into the water.
    GameObject* chunk = Cube("Chunk", {0, 0, 0}, {2, 0.2f, 0.2f});
    auto* rb = chunk->AddComponent<Rigidbody>();
    // The blast sits below one end of the bar, so its push turns it as well as lifting it. It
    // shares the bar's z, so the sinking along z that is checked below comes from gravity.
    rb->AddExplosionForce(100, {0.9f, -1, 0}, 5);
    Steps(scene, 30);
    EXPECT_GT(rb->angularVelocity().magnitude(), 0.1f);
    EXPECT_GT(chunk->transform()->position().z, 0.5f);
    EXPECT_NE(chunk->transform()->eulerAngles(), Vec3{});
}

TEST_F(World3D, RaycastFindsTheNearestVolume) {
    GameObject* near = Cube("Near", {0, 0, 5}, {1, 1, 1});
    near->transform()->setLocalEulerAngles({0, 0, 45});
    near->transform()->setLocalScale({2, 2, 2});
    Cube("Far", {0, 0, 10}, {1, 1, 1});
    Cube("Zone", {0, 0, 2}, {1, 1, 1}, true);

    const Ray ray({0, 0, -5}, {0, 0, 1});
    RaycastHit hit = Physics::Raycast(scene, ray);
    ASSERT_TRUE(hit);
    // Triggers are included by default, so the zone, with its face at z = 1.5, is met before the
    // solid cubes.
    EXPECT_EQ(hit.gameObject->name(), "Zone");
    hit = Physics::Raycast(scene, ray, Physics::kInfinity, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, near);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f) << "scaled to 2 deep: its face is at z = 4";
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // Turned 45 degrees and scaled, its corner reaches out to x = sqrt(2).
    EXPECT_TRUE(Physics::Raycast(scene, Ray({1.35f, 0, -5}, {0, 0, 1}), Physics::kInfinity, false));
    // The turned square reaches sqrt(2) along the axes but not to (1, 1), where the corner of an
    // unturned one would be. Together with the hit at x = 1.35 this proves that the rotation is
    // applied. Far is too narrow to be hit by either ray.
    EXPECT_FALSE(Physics::Raycast(scene, Ray({1.0f, 1.0f, -5}, {0, 0, 1}), Physics::kInfinity, false));
    // The nearest solid face is 9 away, beyond the reach of 6, and the zone is left out.
    EXPECT_FALSE(Physics::Raycast(scene, ray, 6.0f, false));

    // A 2D collider in the plane z = 3 is nearer than the first solid cube.
    GameObject* flat = scene.CreateObject("Flat");
    flat->transform()->setPosition({0, 0, 3});
    flat->AddComponent<BoxCollider2D>();
    // Pick weighs 2D and 3D colliders together: the flat one is 8 from the ray's origin and the
    // near cube 9, so the 2D hit wins.
    const PickHit pick = Physics::Pick(scene, ray, Physics::kInfinity, false);
    EXPECT_EQ(pick.gameObject, flat);
    EXPECT_EQ(pick.collider2D, flat->GetComponent<Collider2D>());
    EXPECT_NEAR(pick.distance, 8.0f, 1e-4f);
}

}  // namespace
