// Contacts between troops: shoving, the composed push animations and collider
// sizes, the water duel, the fall and the lane pair's freeze.
#include <gtest/gtest.h>

#include "platform/physics/Collision2D.h"
#include "tests/troops/TroopFixture.h"

namespace tp {
namespace {

// Adds hand-made contacts to the troop fixture, so a test can call a troop's collision handlers
// directly instead of waiting for physics to bring two troops together.
struct ContactTest : TroopFixture {
    /// A contact with `other` as the physics would report it to `self`.
    static Collision2D Touch(Troop* self, Troop* other) {
        Collision2D c;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        // The plain fields describe the troop that was hit and the ones prefixed with "other"
        // describe the receiver; swapping them would make a troop react to itself.
        c.collider = other->_collider2D;
        c.otherCollider = self->_collider2D;
        c.rigidbody = other->_rigidbody2D;
        c.otherRigidbody = self->_rigidbody2D;
        return c;
    }
    /// Places a troop, standing still, at `y` in its first lane.
    static void Place(Troop* t, float y) {
        // Without speed the troop keeps the distance the test chose.
        t->speed = 0;
        t->transform()->setPosition({kLaneX[0], y, -1.5f});
    }
};

TEST_F(ContactTest, AHeavierTroopShovesALighterOneBackOutOfTheRangeWithoutDamage) {
    // Must be set before StartMatch, because Build copies it into the GameManager there.
    pushAndDrop = false;  // shoving only
    StartMatch();
    Troop* light = Deploy(true, TroopType::Small);
    Troop* heavy = Deploy(false, TroopType::Large);
    std::vector<TroopMovementType> moves;
    EventToken t = light->OnTroopMovementTypeChanged.Subscribe([&](TroopMovementType m) { moves.push_back(m); });
    ASSERT_TRUE(RunUntil([&] { return !light->gameObject()->activeSelf(); }, 30));
    // The handler writes to the local vector, while the troop lives on until the fixture is torn
    // down, so it must be removed before the test returns.
    light->OnTroopMovementTypeChanged.Unsubscribe(t);

    // With the start line at -2.75, the light troop must end between -2.95 and -3.0, just past 0.2
    // behind it.
    EXPECT_LE(Y(light), -kStartS - 0.2f);
    EXPECT_GT(Y(light), -kStartS - 0.25f);
    EXPECT_FALSE(InLane(LocalLane(0), light));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), TroopMovementType::Pulling);
    EXPECT_EQ(Local()->Health(), 100);
    EXPECT_EQ(Bot()->Health(), 100);
    EXPECT_TRUE(heavy->gameObject()->activeSelf());
    EXPECT_EQ(heavy->TroopMovementType(), TroopMovementType::Pushing);
}

TEST_F(ContactTest, EnemiesDuelTheLoserFallsAndSinksTheWinnerAttacksThenWalks) {
    StartMatch();
    Troop* small = Deploy(true, TroopType::Small);
    Troop* medium = Deploy(false, TroopType::Medium);
    TriggerLog winner(medium);
    const float mediumBar = medium->WaterLeft();
    // One fixed step per frame, so a frame is a contact step.
    auto step = [&] { Frame(0.02); };
    float emptiedAt = -1;
    for (int i = 0; i < 1000 && !small->fellIntoWater; ++i) {
        // Read before stepping, so this is the time of the step that emptied the bar, and the fall
        // comes one step of 0.02 s later.
        if (small->WaterLeft() <= 0 && emptiedAt < 0) emptiedAt = Time::time();
        step();
    }
    ASSERT_TRUE(small->fellIntoWater);
    const float fellAt = Time::time();
    EXPECT_NEAR(fellAt - emptiedAt, 0.02f, 1e-4f);  // the contact step after the one that emptied it
    EXPECT_LT(medium->WaterLeft(), mediumBar);
    EXPECT_GT(medium->WaterLeft(), 0);
    EXPECT_TRUE(BarShown(small));
    EXPECT_TRUE(BarShown(medium));
    EXPECT_EQ(winner.Count("Attack"), 1);
    EXPECT_TRUE(small->attackFallAnimationInProgress && medium->attackFallAnimationInProgress);

    // The lane pair stands still while the fall plays.
    const float winnerY = Y(medium);
    while (Time::time() < fellAt + 1.0f) step();
    EXPECT_NEAR(Y(medium), winnerY, 0.01f);
    // Taken 1 s after the fall, before the sinking starts, so the later difference in z measures
    // the whole descent.
    const Vec3 fallFrom = small->transform()->position();
    EXPECT_FALSE(InLane(LocalLane(0), small));
    EXPECT_TRUE(small->_rigidbody2D->isKinematic());
    EXPECT_FALSE(small->_collider2D->enabled());
    EXPECT_FALSE(BarShown(small));

    // Released 1.08 s after the bar ran out; the loser sinks 6 units over 1.5 s.
    while (Time::time() < fellAt + 1.3f) step();
    EXPECT_FALSE(medium->attackFallAnimationInProgress);
    EXPECT_LT(Y(medium), winnerY - 0.1f);
    // The tolerance is just over one 0.02 s step, since triggers can only fire on a step.
    EXPECT_NEAR(winner.TimeOf("Walk") - winner.TimeOf("Attack"), 1.2f, 0.021f);
    ASSERT_TRUE(RunUntil([&] { return !small->gameObject()->activeSelf(); }, 2));
    // The parts are the rest of the freeze, 0.08 + 1.0 s, and then 1.5 s of sinking, 2.58 s in
    // all. RunUntil steps by 1/60 s instead of 0.02 s, hence the wider tolerance.
    EXPECT_NEAR(Time::time() - fellAt, 0.08f + 1.0f + 1.5f, 0.08f);
    EXPECT_NEAR(small->transform()->position().z - fallFrom.z, 6.0f, 0.11f);
    // Sinking moves the troop along z only; y must match exactly.
    EXPECT_EQ(small->transform()->position().y, fallFrom.y);
}

// One row of the push table: who touches whom, and the trigger and collider change expected on the
// receiving troop.
struct PushCase {
    const char* name;
    TroopType self;
    TroopType other;
    bool friendly;
    float otherDy;  // where the other stands, ahead (+) or behind (-) in walking direction
    const char* trigger;
    // Added to the authored height; the width stays as it was.
    float colliderDy;
};

class PushRulesTest : public ContactTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushRulesTest, AContactFiresItsComposedTriggerAndResizesTheColliderFromItsAuthoredSize) {
    const PushCase c = GetParam();
    StartMatch();
    Troop* self = Deploy(true, c.self);
    Troop* other = Deploy(c.friendly, c.other);
    Frame();
    Place(self, -2.0f);
    // The local troop walks towards positive y, so an offset of 1 puts the other at -1, ahead of
    // it, and -1 puts it at -3, behind.
    Place(other, -2.0f + c.otherDy);
    TriggerLog fired(self);
    const Vec2 authored = self->colliderSize;
    for (int i = 0; i < 2; ++i) {  // a second contact starts from the authored size again
        self->OnCollisionEnter2D(Touch(self, other));
        EXPECT_EQ(self->lastAnimTrigger, c.trigger);
        // A resize that built on the previous one would fail on the second pass: 0.4 would have
        // become 0.8.
        EXPECT_EQ(self->_collider2D->size(), (authored + Vec2{0, c.colliderDy}));
        EXPECT_TRUE(self->pushAnimationPlayed);
    }
    // The second contact must fire too, although pushAnimationPlayed is already set by then.
    EXPECT_EQ(fired.Count(c.trigger), 2);
    EXPECT_TRUE(self->gameObject()->activeSelf());  // no merge among these
}

// The name field becomes part of each test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PushRulesTest,
    ::testing::Values(PushCase{"EnemyLarger", TroopType::Medium, TroopType::Large, false, 1, "MediumLargePush", -0.1f},
                      PushCase{"EnemySmaller", TroopType::Large, TroopType::Small, false, 1, "LargeSmallPush", -0.1f},
                      PushCase{"EnemySameSize", TroopType::Medium, TroopType::Medium, false, 1, "MediumMediumPush", 0},
                      PushCase{"FriendLargerAhead", TroopType::Medium, TroopType::Large, true, 1, "MediumPushSame", 0.4f},
                      PushCase{"FriendSameSizeBehind", TroopType::Small, TroopType::Small, true, -1, "SmallSmallPush", 0}),
    [](const auto& info) { return info.param.name; });

class DuelSwitchTest : public ContactTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the switch off and once with it on; with it off, contacts must leave the water
// and its bar untouched.
TEST_P(DuelSwitchTest, TheWaterDuelRunsOnlyWhenPushAndDropIsActive) {
    pushAndDrop = GetParam();
    StartMatch();
    Troop* self = Deploy(true, TroopType::Small);
    Troop* enemy = Deploy(false, TroopType::Medium);
    Frame();
    const float before = self->WaterLeft();
    // No frame is stepped between these calls, so the drain comes from exactly ten contacts.
    for (int i = 0; i < 10; ++i) self->OnCollisionStay2D(Touch(self, enemy));
    if (pushAndDrop) {
        // Each contact takes the troop's own random factor times the enemy's mass times 0.02, so a
        // heavier enemy drains it faster.
        EXPECT_NEAR(self->WaterLeft(), before - 10 * self->randomVariation * enemy->_rigidbody2D->mass() * 0.02f, 1e-4f);
        EXPECT_TRUE(BarShown(self));
        EXPECT_EQ(self->collidedTroop.get(), enemy);
    } else {
        EXPECT_EQ(self->WaterLeft(), before);
        EXPECT_FALSE(BarShown(self));
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, DuelSwitchTest, ::testing::Bool());

TEST_F(ContactTest, OnlyAContactWithinHalfASecondOfTheFirstRunPlaysThePushAgain) {
    StartMatch();
    // One age on each side of the half-second limit.
    for (float age : {0.4f, 0.6f}) {
        Troop* self = Deploy(true, TroopType::Small, 1);
        Troop* enemy = Deploy(false, TroopType::Medium, 1);
        Frame();
        Place(self, -2.0f);
        Place(enemy, -1.0f);
        // The Frame above already counts as one step: 1 + 23 frames make 0.4 s, and 1 + 35 make
        // 0.6 s.
        Run(age - 1.0f / 60);
        self->OnCollisionEnter2D(Touch(self, enemy));
        EXPECT_EQ(self->IsInvoking("PlayPushAgain"), age < 0.5f) << age;
        // Created after the contact, so the log misses the first push and counts only the repeat.
        TriggerLog fired(self);
        Run(0.3f);
        EXPECT_EQ(fired.Count("SmallMediumPush"), age < 0.5f ? 1 : 0) << age;
        self->gameObject()->SetActive(false);
        enemy->gameObject()->SetActive(false);
        // Empties both lanes so that the pair for the next age meets no leftover troops.
        LocalLane(1)->allAddedTroops.clear();
        BotLane(1)->allAddedTroops.clear();
    }
}

}  // namespace
}  // namespace tp
