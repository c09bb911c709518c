// Obstacles in a lane: the push is re-read every tenth contact-stay callback, the
// block wears by it frame by frame (also once the troops have stepped away), and it
// breaks leaving its effect in the world. Real Box2D contacts in the last test.
#include <gtest/gtest.h>

#include "battlefield/BreakEffect.h"
#include "battlefield/Obstacle.h"
#include "content/MatchAuthoring.h"
#include "content/ObstacleTemplates.h"
#include "platform/physics/Collision2D.h"
#include "tests/troops/TroopFixture.h"

namespace tp {
namespace {

struct ObstacleTest : TroopFixture {
    /// A medium obstacle of durability `panel` standing in lane 0 at `y`.
    Obstacle* Place(float y, float panel) {
        MatchAuthoring m;
        m.Obstacle_M.PanelStrength = panel;
        GameObject* go = scene->Instantiate(ObstacleTemplates::Medium(m), {kLaneX[0], y, -1.9f}, {0, 0, 0});
        return go->GetComponent<Obstacle>();
    }
    static Collision2D Touch(Troop* t) {
        Collision2D c;
        c.gameObject = t->gameObject();
        c.transform = t->transform();
        c.collider = t->_collider2D;
        return c;
    }
    /// A troop standing still in lane 0 with a given push and animation (for less
    /// than a second: then its first run sets its own push).
    Troop* Standing(bool local, float push, const char* trigger, float y) {
        Troop* t = Deploy(local, TroopType::Small);
        Frame();  // its first run
        t->speed = 0;
        t->transform()->setPosition({kLaneX[0], y, -1.5f});
        t->obstaclePushStrength = push;
        t->lastAnimTrigger = trigger;
        return t;
    }
};

TEST_F(ObstacleTest, OnlyEveryTenthStayReadsThePushOfBothLanesEngagedAndLeadingTroops) {
    StartMatch();
    Obstacle* o = Place(0, 10);
    Frame();
    Troop* lead = Standing(true, 0.01f, "Run", -1);             // leading: counts while running
    Troop* pusher = Standing(true, 0.02f, "SmallPushSame", -2);  // engaged: counts
    Standing(true, 0.04f, "Run", -3);                            // running behind: does not
    Troop* enemy = Standing(false, 0.1f, "Run", 1);              // the opposite lane's leader
    for (int i = 1; i <= 9; ++i) o->OnCollisionStay2D(Touch(lead));
    EXPECT_EQ(o->strength, 0);
    EXPECT_EQ(o->troopCollided, nullptr);
    o->OnCollisionStay2D(Touch(enemy));
    EXPECT_EQ(o->troopCollided, enemy);
    EXPECT_FLOAT_EQ(o->strength, 0.01f + 0.02f + 0.1f);

    pusher->lastAnimTrigger = "Run";  // no longer engaged: seen only at the next tenth
    for (int i = 1; i <= 9; ++i) o->OnCollisionStay2D(Touch(lead));
    EXPECT_FLOAT_EQ(o->strength, 0.01f + 0.02f + 0.1f);
    o->OnCollisionStay2D(Touch(lead));
    EXPECT_FLOAT_EQ(o->strength, 0.01f + 0.1f);
    EXPECT_EQ(o->currentFrame, 20);
}

TEST_F(ObstacleTest, KeepsWearingAfterTheTroopsStepAwayAndBreaksLeavingItsEffect) {
    StartMatch();
    Obstacle* o = Place(0, 0.1f);
    Frame();
    Troop* a = Standing(true, 0.03f, "SmallPushSame", -1);
    Troop* b = Standing(false, 0.02f, "SmallPushSame", 1);
    for (int i = 0; i < Obstacle::kEvaluateEvery; ++i) o->OnCollisionStay2D(Touch(a));
    ASSERT_FLOAT_EQ(o->strength, 0.05f);
    const float from = Time::time();
    // Both step away: the obstacle keeps its last push.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    LocalLane(0)->allAddedTroops.clear();
    BotLane(0)->allAddedTroops.clear();
    GameObject* fx = o->myFX;
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return o->Broken(); }, 3));
    EXPECT_NEAR(Time::time() - from, 2.0f, 1.5f / 60);
    EXPECT_LE(o->Durability(), 0);
    EXPECT_FALSE(o->gameObject()->activeSelf());
    // The effect stays in the world where the block stood, and plays out there.
    EXPECT_TRUE(fx->activeInHierarchy());
    EXPECT_EQ(fx->transform()->parent(), nullptr);
    EXPECT_EQ(fx->transform()->position().y, 0);
    auto* burst = fx->GetComponent<BreakEffect>();
    ASSERT_NE(burst, nullptr);
    Run(burst->duration + 0.1f);
    EXPECT_TRUE(burst->Finished());
    EXPECT_TRUE(fx->activeInHierarchy());
    for (GameObject* piece : burst->pieces) EXPECT_FALSE(piece->activeSelf());
}

TEST_F(ObstacleTest, TroopsStopAtAnObstaclePushItAndWalkOnOnceItBreaks) {
    StartMatch();
    Obstacle* o = Place(0, 0.05f);  // the fixture's troops push 0.01 a second each once a second old
    Frame();
    Troop* local = Deploy(true, TroopType::Small);
    Troop* bot = Deploy(false, TroopType::Small);
    TriggerLog fired(local);
    ASSERT_TRUE(RunUntil([&] { return local->isPushingObstacle && bot->isPushingObstacle; }, 5));
    EXPECT_EQ(fired.Count("SmallPushSame"), 1);
    EXPECT_EQ(local->lastAnimTrigger, "SmallPushSame");
    // Held on either side of the block while it wears.
    Run(1);
    EXPECT_LT(Y(local), -0.55f);
    EXPECT_GT(Y(bot), 0.55f);
    EXPECT_GT(o->strength, 0);
    EXPECT_LT(o->Durability(), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return o->Broken(); }, 5));
    EXPECT_EQ(local->lastAnimTrigger, "Run");  // the contact ended with the break
    // Nothing stands between them now: they meet each other.
    ASSERT_TRUE(RunUntil([&] { return local->lastAnimTrigger == "SmallSmallPush"; }, 2));
    EXPECT_LT(Y(bot) - Y(local), 0.7f);
}

}  // namespace
}  // namespace tp
