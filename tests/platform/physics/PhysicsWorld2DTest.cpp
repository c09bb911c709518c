/*
 * Builds small scenes of boxes, runs them in steps of 0.02 seconds and reads back positions and
 * callback counts. Box gives each object a Recorder, and a Driver sets its body's velocity anew at
 * each fixed step, so a box stopped by a wall keeps pressing on it. A contact runs from an enter
 * through stays to an exit, and several tests change colliders in the middle of that, some from
 * inside a callback. Loading the scene again destroys its objects, so tests that reload must build
 * their boxes anew before touching them.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "tests/platform/physics/PhysicsTestKit.h"

using namespace tp;
using namespace tp::test;

namespace {

struct World2D : ::testing::Test {
    Scene scene;
    void SetUp() override { scene.Load(); }
    // A dynamic box driven up into a static wall 1.5 above it.
    GameObject* mover = nullptr;
    GameObject* wall = nullptr;
    // The mover's top starts at 0.5 and the wall's lower face is at 1.0. At speed 2 the gap of 0.5
    // takes 0.25 seconds, about 13 steps, so callers that want a running contact must step further
    // than that.
    void MoverAgainstWall() {
        wall = Box(scene, "Wall", {0, 1.5f}, {4, 1});
        mover = Box(scene, "Mover", {0, 0}, {1, 1}, 1);
        mover->AddComponent<Driver>()->v = {0, 2};
    }
};

TEST_F(World2D, HeavierBodyShovesLighterBack) {
    // The heavy one is the smaller box: mass is set directly, not taken from area.
    GameObject* heavy = Box(scene, "Heavy", {0, -1}, {0.5f, 0.5f}, 3);
    // By area this box would weigh nine times the other (2.25 against 0.25) and win the push, so
    // the outcome shows which mass is used.
    GameObject* light = Box(scene, "Light", {0, 1}, {1.5f, 1.5f}, 1);
    heavy->transform()->setPosition({0, -1, -0.75f});
    heavy->AddComponent<Driver>()->v = {0, 1};
    light->AddComponent<Driver>()->v = {0, -1};
    Steps(scene, 150);

    const Vec3 h = heavy->transform()->position(), l = light->transform()->position();
    EXPECT_GT(l.y, 1.05f) << "the light box is pushed back past where it started";
    EXPECT_GT(h.y, 0.0f);
    // Touching means the centres are half of each height apart: 0.25 + 0.75 = 1.
    EXPECT_NEAR(l.y - h.y, 1.0f, 0.05f) << "still touching";
    EXPECT_FLOAT_EQ(h.z, -0.75f) << "the transform keeps its z";
    EXPECT_FLOAT_EQ(heavy->GetComponent<Rigidbody2D>()->existingBody()->GetMass(), 3.0f);
    EXPECT_GT(Rec(heavy).stay, 100);
}

TEST_F(World2D, EnterStayExitArePairedOnBothSides) {
    MoverAgainstWall();
    Steps(scene, 40);
    Recorder& m = Rec(mover);
    Recorder& w = Rec(wall);
    ASSERT_EQ(m.enter, 1);
    ASSERT_EQ(w.enter, 1);
    EXPECT_EQ(m.lastEnter.gameObject, wall);
    // Each side gets its own view of the contact: collider and gameObject are the other party's,
    // otherCollider is the listener's own. The normal is turned round as well, so it points toward
    // whoever hears it.
    EXPECT_EQ(m.lastEnter.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(m.lastEnter.otherCollider, mover->GetComponent<Collider2D>());
    EXPECT_EQ(m.lastEnter.rigidbody, nullptr) << "the wall is static";
    EXPECT_EQ(w.lastEnter.rigidbody, mover->GetComponent<Rigidbody2D>());
    ASSERT_GT(m.lastEnter.contactCount, 0);
    EXPECT_LT(m.lastEnter.contacts()[0].normal.y, -0.99f) << "points from the wall toward the mover";
    EXPECT_GT(w.lastEnter.contacts()[0].normal.y, 0.99f);
    const int stays = m.stay;
    EXPECT_GT(stays, 20);
    EXPECT_EQ(w.stay, stays);

    mover->GetComponent<Driver>()->v = {0, -2};
    Steps(scene, 20);
    EXPECT_EQ(m.exit, 1);
    EXPECT_EQ(w.exit, 1);
    // One more stay is allowed, for a step in which the boxes still touch while the mover turns
    // back.
    EXPECT_LE(m.stay, stays + 1);
    // Beyond the callbacks, the world must also drop its own record of the pair.
    EXPECT_EQ(scene.GetSystem<PhysicsWorld2D>().trackedContactCount(), 0u);
}

// Stays go to the components that want them: one that turns out not to is passed over
// from then on, and one added during the contact hears them from the next step.
TEST_F(World2D, StaysReachListenersAddedDuringTheContactFromTheNextStep) {
    // Overrides no callback, so it is the component that gets passed over.
    struct Quiet : Component {};
    MoverAgainstWall();
    Steps(scene, 20);
    Recorder& w = Rec(wall);
    ASSERT_GT(w.stay, 5);
    wall->AddComponent<Quiet>();
    Steps(scene, 5);
    const int before = w.stay;
    Recorder* late = nullptr;
    // Adds a listener to the very object whose stays are being handed out. The newcomer must miss
    // the stay in progress, which is the one subtracted below: if 10 stays follow, it hears 9.
    w.onStay = [&](const Collision2D&) {
        if (!late) late = wall->AddComponent<Recorder>();
    };
    Steps(scene, 10);
    ASSERT_NE(late, nullptr);
    EXPECT_GT(w.stay, before + 5);
    EXPECT_EQ(late->stay, w.stay - before - 1) << "heard every stay from the step after it was added";
}

// Each way of taking the mover out of the world ends its contact at once.
TEST_F(World2D, TakingAColliderAwayEndsItsContacts) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> act;
        int moverExits;  // a mover that is gone or inactive hears nothing
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* g) { g->GetComponent<Collider2D>()->setEnabled(false); }, 1},
        {"body disabled", [](GameObject* g) { g->GetComponent<Rigidbody2D>()->setEnabled(false); }, 1},
        {"not simulated", [](GameObject* g) { g->GetComponent<Rigidbody2D>()->setSimulated(false); }, 1},
        {"object deactivated", [](GameObject* g) { g->SetActive(false); }, 0},
        {"object destroyed", [](GameObject* g) { g->scene()->Destroy(g); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves its mover disabled or gone, so the next one starts from a fresh scene.
        scene.Load();
        MoverAgainstWall();
        Steps(scene, 30);
        ASSERT_EQ(Rec(wall).enter, 1);
        c.act(mover);
        // Read before any further step, so the exit must come from within the call itself.
        EXPECT_EQ(Rec(mover).exit, c.moverExits);
        // Destroy leaves the object in place until the frame ends, which is why its Recorder could
        // still be read above. After this Frame the mover pointer must not be used.
        if (std::string(c.name) == "object destroyed") {
            EXPECT_EQ(Rec(wall).exit, 0) << "removal waits for the end of the frame";
            scene.Frame(0.02);
        }
        EXPECT_EQ(Rec(wall).exit, 1);
        EXPECT_EQ(Rec(wall).log.back(), "exit:Mover");
        const int wallStays = Rec(wall).stay;
        Steps(scene, 5);
        EXPECT_EQ(Rec(wall).stay, wallStays) << "no stay after the exit";
        EXPECT_EQ(Rec(wall).exit, 1);
    }
}

TEST_F(World2D, ReenabledColliderEntersAgain) {
    MoverAgainstWall();
    Steps(scene, 30);
    auto* col = mover->GetComponent<Collider2D>();
    col->setEnabled(false);
    // The Driver goes on without the collider, up to 3 * 0.02 * 2 = 0.12 into the wall, so the
    // collider comes back already overlapping and that has to count as a new enter.
    Steps(scene, 3);
    col->setEnabled(true);
    Steps(scene, 3);
    EXPECT_EQ(Rec(wall).enter, 2);
    EXPECT_EQ(Rec(wall).exit, 1);
}

TEST_F(World2D, ChildColliderRidesItsParentsBody) {
    wall = Box(scene, "Wall", {0, 3}, {4, 1});
    GameObject* troop = scene.CreateObject("Troop");
    troop->AddComponent<Recorder>();
    GameObject* feet = Box(scene, "Feet", {0, 0.5f}, {1, 1});
    feet->transform()->SetParent(troop->transform());
    troop->AddComponent<Rigidbody2D>();  // takes over the child's static collider
    troop->AddComponent<Driver>()->v = {0, 2};
    Steps(scene, 60);
    // The wall's lower face is at 2.5 and the child's top is 1.0 above the troop (0.5 offset plus
    // half its height), so the troop stops at 1.5.
    EXPECT_NEAR(troop->transform()->position().y, 3 - 0.5f - 1.0f, 0.02f) << "held back by its child's box";
    EXPECT_EQ(Rec(feet).enter, 1);
    EXPECT_EQ(Rec(troop).enter, 1) << "the body's object hears its colliders' contacts";
    // The wall is told of the child that owns the collider, not of the troop. Code that wants the
    // troop has to go through rigidbody.
    EXPECT_EQ(Rec(wall).lastEnter.gameObject, feet);
    EXPECT_EQ(Rec(wall).lastEnter.rigidbody, troop->GetComponent<Rigidbody2D>());
}

TEST_F(World2D, TriggerReportsOverlapAndPushesNothing) {
    GameObject* zone = Box(scene, "Zone", {0, 2}, {4, 1});
    zone->GetComponent<Collider2D>()->setIsTrigger(true);
    GameObject* mover = Box(scene, "Mover", {0, 0}, {1, 1}, 1);
    mover->AddComponent<Driver>()->v = {0, 2};
    Steps(scene, 100);  // through the zone (1.5 to 2.5) and out beyond it
    // 100 steps of 0.02 at speed 2 make 4 only if nothing slowed the box on its way.
    ASSERT_NEAR(mover->transform()->position().y, 4.0f, 1e-3f) << "a trigger does not block";
    for (Recorder* r : {&Rec(zone), &Rec(mover)}) {
        EXPECT_EQ(r->triggerEnter, 1);
        EXPECT_GT(r->triggerStay, 10);
        EXPECT_EQ(r->triggerExit, 1);
        EXPECT_EQ(r->enter + r->stay + r->exit, 0);
    }
}

// A collider with no collision mask touches nothing, trigger or solid, yet the pointer's
// queries still find it; set back during an overlap, the contact begins at the next step,
// and a mask set during one ends it with its exits.
TEST_F(World2D, ColliderWithoutMaskTouchesNothingButIsFound) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        scene.Load();
        GameObject* zone = Box(scene, "Zone", {0, 1}, {4, 4});
        auto* area = zone->GetComponent<Collider2D>();
        area->setIsTrigger(trigger);
        area->setCollisionMask(0);
        GameObject* mover = Box(scene, "Mover", {0, 0}, {1, 1}, 1);
        Steps(scene, 5);
        // The sums let one check serve both rounds, whichever kind of callback the round would
        // use.
        EXPECT_EQ(Rec(zone).triggerEnter + Rec(zone).enter, 0);
        EXPECT_EQ(Rec(mover).triggerEnter + Rec(mover).enter, 0);
        EXPECT_NEAR(mover->transform()->position().y, 0.0f, 1e-4f) << "not pushed out";
        // The point lies inside the zone, which spans -2 to 2 and -1 to 3, but outside the mover,
        // so the zone is the one possible answer.
        EXPECT_EQ(Physics2D::OverlapPoint(scene, {1.5f, 2.5f}, true), area);

        area->setCollisionMask(0xFFFF);
        Steps(scene, 2);
        EXPECT_EQ(Rec(mover).triggerEnter + Rec(mover).enter, 1);
        area->setCollisionMask(0);
        // No step runs between clearing the mask and this check: the exits are raised by the
        // setter.
        EXPECT_EQ(Rec(mover).triggerExit + Rec(mover).exit, 1);
        EXPECT_EQ(Rec(zone).triggerExit + Rec(zone).exit, 1);
    }
}

TEST_F(World2D, CallbacksMayDisableDestroyAndCreate) {
    // Three movers hit one wall in the same step; the first enter it hears
    // disables the next mover's collider, destroys the third and makes a new box.
    wall = Box(scene, "Wall", {0, 1.5f}, {10, 1});
    GameObject* movers[3];
    for (int i = 0; i < 3; ++i) {
        movers[i] = Box(scene, "Mover" + std::to_string(i), {float(i) * 2 - 2, 0}, {1, 1}, 1);
        movers[i]->AddComponent<Driver>()->v = {0, 2};
    }
    int created = 0;
    Rec(wall).onEnter = [&](const Collision2D&) {
        // Only the first enter makes the changes. The increment still runs on each later one, so
        // created ends up as the number of enters the wall heard.
        if (created++) return;
        movers[1]->GetComponent<Collider2D>()->setEnabled(false);
        scene.Destroy(movers[2]);
        // Destroy alone waits for the end of the frame. Deactivating takes the box out of the
        // contacts now, in the middle of the callback.
        movers[2]->SetActive(false);
        // Starts below the others in the column Mover1 has just left. Its top has 3.5 to climb,
        // 1.75 seconds or about 88 steps, so 150 steps leave time for it to arrive.
        Box(scene, "New", {0, -3}, {1, 1}, 1)->AddComponent<Driver>()->v = {0, 2};
    };
    Rec(wall).onStay = [&](const Collision2D& c) { c.gameObject->GetComponent<Rigidbody2D>()->setVelocity({0, 0}); };
    Steps(scene, 150);
    // Whichever mover the wall heard first took Mover1 and Mover2 out; a taken-out
    // mover that had entered also left, one that had not yet entered never did.
    EXPECT_EQ(Rec(movers[0]).exit, 0);
    EXPECT_EQ(Rec(wall).enter, created);
    ASSERT_NE(GameObject::Find("New"), nullptr);
    EXPECT_EQ(Rec(GameObject::Find("New")).enter, 1);
    EXPECT_EQ(Rec(wall).enter - Rec(wall).exit, 2) << "Mover0 and New still touch";
    EXPECT_EQ(GameObject::Find("Mover2"), nullptr);
}

TEST_F(World2D, ResizingDuringAContactKeepsIt) {
    MoverAgainstWall();
    auto* box = static_cast<BoxCollider2D*>(mover->GetComponent<Collider2D>());
    // Grows the box by 0.2 at each end while its enter is being delivered. The contact has to
    // carry on with the new shape instead of ending and starting over.
    Rec(mover).onEnter = [&](const Collision2D&) { box->setSize({1, 1.4f}); };
    Steps(scene, 40);
    EXPECT_EQ(Rec(mover).enter, 1);
    EXPECT_EQ(Rec(mover).exit, 0);
    EXPECT_NEAR(mover->transform()->position().y, 1.5f - 0.5f - 0.7f, 0.02f) << "the longer box holds it further back";

    // Scale multiplies the size set earlier: 1 by 1.4 becomes 2 by 0.7.
    mover->transform()->setLocalScale({2, 0.5f, 1});
    Steps(scene, 1);
    const Bounds2D b = box->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 0.7f, 1e-4f);
}

TEST_F(World2D, FrozenAxesHoldAgainstPushes) {
    GameObject* held = Box(scene, "Held", {0, 0}, {1, 1}, 1);
    held->GetComponent<Rigidbody2D>()->setConstraints(RigidbodyConstraints2D::FreezePositionX |
                                                      RigidbodyConstraints2D::FreezeRotation);
    // Heavier than the held box and moving diagonally, so it pushes along the frozen axis and the
    // free one alike.
    GameObject* pusher = Box(scene, "Pusher", {-1.2f, -1.2f}, {1, 1}, 5);
    pusher->AddComponent<Driver>()->v = {1.5f, 1.5f};
    Steps(scene, 60);
    const Vec3 p = held->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_GT(p.y, 0.3f) << "free along y";
    EXPECT_FLOAT_EQ(held->transform()->localEulerAngles().z, 0.0f);

    // Moved by game code, it stays frozen on its new line.
    held->transform()->setPosition({3, p.y, 0});
    Steps(scene, 10);
    EXPECT_NEAR(held->transform()->position().x, 3.0f, 0.01f);
}

TEST_F(World2D, MovePositionArrivesInOneStepAndLeavesTheVelocity) {
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        scene.Load();
        GameObject* go = Box(scene, "Moved", {0, 0}, {1, 1}, 1);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->setBodyType(type);
        rb->setVelocity({0, 0.5f});
        // The jump covers about 5.3 units in one step, roughly 264 units per second, and must not
        // be cut short by the way a body normally moves.
        for (Vec2 to : {Vec2{0.5f, 0.25f}, Vec2{5, 3}}) {  // a short sweep, then a jump
            rb->MovePosition(to);
            Steps(scene, 1);
            EXPECT_NEAR(go->transform()->position().x, to.x, 1e-4f);
            EXPECT_NEAR(go->transform()->position().y, to.y, 1e-4f);
            // The speed needed for the move must not stay behind as velocity. Nor is the body's
            // own 0.5 * 0.02 = 0.01 added to the target, as the check on y shows.
            EXPECT_FLOAT_EQ(rb->velocity().y, 0.5f);
        }
    }
}

TEST_F(World2D, QueriesFindCollidersWhereTheyStandNow) {
    GameObject* a = Box(scene, "A", {0, 0}, {2, 2});
    a->transform()->setPosition({0, 0, 5});
    GameObject* t = Box(scene, "T", {10, 0}, {2, 2});
    t->GetComponent<Collider2D>()->setIsTrigger(true);
    Steps(scene, 1);
    // Only x and y count for a point: A stands at z = 5 and is found all the same. Its half size
    // is 1, so 0.9 is inside and 1.1 outside.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0.9f, -0.9f}), a->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {1.1f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {10, 0}), t->GetComponent<Collider2D>());
    // The last argument set to false leaves triggers out.
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {10, 0}, false), nullptr);

    // Moved by game code: found at the new place before any step.
    a->transform()->setPosition({4, 0, 5});
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(scene, {4.5f, 0.5f}), a->GetComponent<Collider2D>());

    // A ray from a camera behind the field meets A in its plane z = 5.
    const Ray ray{{4, -10, -5}, Vec3{0, 10, 10}};
    const RaycastHit2D hit = Physics2D::GetRayIntersection(scene, ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject, a);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The ray rises 10 in y while it crosses 10 in z, so it is sqrt(200), about 14.14, long when
    // it meets the plane. That is a world distance, and a reach of 10 falls short of it.
    EXPECT_NEAR(hit.distance, std::sqrt(200.0f), 1e-3f);
    EXPECT_FALSE(Physics2D::GetRayIntersection(scene, ray, 10.0f)) << "beyond the reach";
}

TEST_F(World2D, ReloadTearsDownWithoutCallbacks) {
    MoverAgainstWall();
    Steps(scene, 30);
    int exits = 0;
    struct ExitCounter : Component {
        int* n;
        void OnCollisionExit2D(const Collision2D&) override { ++*n; }
    };
    // The count lives in the test, not in the component, because the component is destroyed by the
    // Load that is being watched.
    wall->AddComponent<ExitCounter>()->n = &exits;
    // From here wall and mover point at destroyed objects until MoverAgainstWall sets them again.
    scene.Load();
    EXPECT_EQ(exits, 0);
    MoverAgainstWall();
    Steps(scene, 30);
    EXPECT_EQ(Rec(wall).enter, 1) << "the fresh world works";
}

}  // namespace
