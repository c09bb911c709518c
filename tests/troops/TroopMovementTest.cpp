// Set-up and movement of a troop: walking through, the range check, mass, the bar,
// the forced shift and the end of the match.
#include <gtest/gtest.h>

#include "match/MatchPorts.h"
#include "tests/fixtures/ScopedPort.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Log.h"
#include "tests/troops/TroopFixture.h"

namespace tp {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own and a base for the
// parameterised suites below.
struct MovementTest : TroopFixture {};

// Same value as the fixture's kStartS, which is protected and so out of reach of the case tables
// built at namespace scope.
constexpr float kLine = 2.75f;  // the narrow lanes' start lines, at -2.75 and +2.75

struct WalkCase {
    bool local;
    // A player id, as the fixture looks sides up: 1 is the local player, 0 the bot.
    int winner;
};

class WalkThroughTest : public MovementTest, public ::testing::WithParamInterface<WalkCase> {};

// Plays a whole match with one troop per case. The other side never deploys, so nothing can block
// the walk, and the first troop through must take all of the loser's health.
TEST_P(WalkThroughTest, ATroopTappedIntoAnEmptyLaneWalksThroughAndWinsTheMatch) {
    const WalkCase c = GetParam();
    StartMatch();
    int gameOvers = 0;
    // The comparison adds 1 for GAME_OVER and 0 for other states, so the later check for exactly 1
    // also catches an end announced twice.
    EventToken t = GameManager::OnGameStateChanged.Subscribe([&](GameState s) { gameOvers += s == GameState::GAME_OVER; });
    Lane* lane = c.local ? LocalLane(0) : BotLane(0);
    // Goes through the lane's own Tap coroutine instead of Deploy, so the troop has to be awaited:
    // the next line steps up to 2 s, or 120 frames.
    lane->StartCoroutine(lane->Tap(TroopType::Small, 1, false));
    ASSERT_TRUE(RunUntil([&] { return !lane->allAddedTroops.empty(); }, 2));
    Troop* troop = lane->allAddedTroops.front();
    ASSERT_TRUE(RunUntil([&] { return gm->gameState == GameState::GAME_OVER; }, 20));
    GameManager::OnGameStateChanged.Unsubscribe(t);

    Player* loser = c.local ? Bot() : Local();
    EXPECT_EQ(loser->Health(), 0);
    EXPECT_EQ(GameManager::WinnerId(), c.winner);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(InLane(lane, troop));
    EXPECT_TRUE(troop->gameObject()->activeSelf());  // it stays where it got through
    // A local troop leaves at the bot's start line; a bot troop must get 0.2 past the local one.
    const float y = Y(troop);
    // The 0.05 window allows for the last step's overshoot. A local troop must stop in [2.75,
    // 2.80), a bot troop in (-3.00, -2.95].
    if (c.local) {
        EXPECT_GE(y, kStartS);
        EXPECT_LT(y, kStartS + 0.05f);
    } else {
        EXPECT_LE(y, -kStartS - 0.2f);
        EXPECT_GT(y, -kStartS - 0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, WalkThroughTest,
                         ::testing::Values(WalkCase{true, 1}, WalkCase{false, 0}),
                         [](const auto& info) { return info.param.local ? "Local" : "Bot"; });

// One placement and vertical speed, with what a single range check must make of it. The sign of vy
// tells walking forward from being pushed back: up is forward for the local side, down for the
// bot.
struct RangeCase {
    const char* name;
    bool local;
    float y;
    float vy;
    bool inRange;
    bool damages;
    bool deactivated;
};

class RangeCheckTest : public MovementTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCheckTest, TheRangeCheckUsesItsExactBoundaries) {
    const RangeCase c = GetParam();
    StartMatch();
    Troop* troop = Deploy(c.local, TroopType::Small);
    // The first frame does the troop's set-up; position and velocity are forced only afterwards,
    // so that it can't disturb them.
    Frame();
    troop->transform()->setPosition({kLaneX[0], c.y, -1.5f});
    troop->_rigidbody2D->setVelocity({0, c.vy});
    LogCapture log;
    // Called directly, not through a frame, so no physics step moves the troop off the exact
    // boundary first.
    troop->MovementFixedUpdate();

    EXPECT_EQ(troop->IsInRange(), c.inRange);
    Player* enemy = c.local ? Bot() : Local();
    // Getting through costs the enemy its full 100 health, while a troop pushed back out costs it
    // nothing.
    EXPECT_EQ(enemy->Health(), c.damages ? 0 : 100);
    EXPECT_EQ(troop->gameObject()->activeSelf(), !c.deactivated);
    EXPECT_EQ(InLane(troop->myLane, troop), c.inRange);
    // Only a local troop leaving the range logs. The expected text is built for just those two
    // rows, "0.8 : 2.75" and "-0.8 : -2.95"; for the other rows the count must be 0.
    const bool logged = c.local && !c.inRange;
    EXPECT_EQ(log.count("Player not in range: " + std::string(c.vy > 0 ? "0.8" : "-0.8") + " : " +
                        (c.y > 0 ? "2.75" : "-2.95")),
              logged ? 1 : 0);
}

// The limits are inclusive: a bot troop is out at -2.95 and still in at -2.94. Distance behind the
// line isn't enough to remove a troop, as the local one at -7.75 with a slight upward speed stays
// in range.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, RangeCheckTest,
    ::testing::Values(
        RangeCase{"LocalWalkingUpAtTheBotLine", true, kLine, 0.8f, false, true, false},
        RangeCase{"LocalJustShortOfTheBotLine", true, kLine - 0.001f, 0.8f, true, false, false},
        RangeCase{"LocalStandingFarBehindItsLine", true, -kLine - 5, 0.005f, true, false, false},
        RangeCase{"LocalPushedBackPastItsLine", true, -kLine - 0.2f, -0.8f, false, false, true},
        RangeCase{"BotAtTheLocalLineMinusTwoTenths", false, -kLine - 0.2f, -0.8f, false, true, false},
        RangeCase{"BotJustInside", false, -kLine - 0.19f, -0.8f, true, false, false},
        RangeCase{"BotPushedBackPastItsLine", false, kLine + 0.2f, 0.8f, false, false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(MovementTest, LeavingTheRangeTwiceDamagesOnce) {
    StartMatch();
    Troop* troop = Deploy(true, TroopType::Small);
    Frame();
    int healthChanges = 0;
    // Counting events shows a second hit even if health would read 0 either way.
    EventToken t = Player::OnHealthChanged.Subscribe([&](Player*, int) { ++healthChanges; });
    troop->transform()->setPosition({kLaneX[0], 1.0f, -1.5f});
    troop->SetIsInRange(false);
    troop->SetIsInRange(false);
    Player::OnHealthChanged.Unsubscribe(t);
    EXPECT_EQ(healthChanges, 1);
    EXPECT_EQ(Bot()->Health(), 0);
}

// The steps and push strengths repeat the fixture's level table (0.1, 0.2, 0.3 and 0.01, 0.02,
// 0.03). Ultimate has no values of its own there and is expected to use Large's.
struct SizeCase {
    TroopType type;
    float barScaleX;  // 0: the frame keeps its authored scale
    float upgradeStep;
    float pushStrength;
};

class FirstRunTest : public MovementTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FirstRunTest, TheSizeSetsBarScaleMassAndObstaclePush) {
    const SizeCase c = GetParam();
    StartMatch();
    // The local player's Large level is 3 (two upgrades of 0.3); bot troops use their AI level.
    PlayerPrefs::SetFloat("Prefs_Power_Large_Multiplier", 0.61f);
    for (bool local : {true, false}) {
        // Instantiated by hand rather than deployed, so the template's mass and bar scale can be
        // read before set-up changes them.
        GameObject* go = scene->Instantiate(GameManager::GetTroopTemplate(c.type), {kLaneX[1], 0, -1.5f}, {});
        Troop* troop = go->GetComponent<Troop>();
        troop->troopType = c.type;
        const float baseMass = troop->_rigidbody2D->mass();
        Transform* frame = troop->waterHealth->transform()->parent();
        const Vec3 authored = frame->localScale();
        // Set for both sides on purpose: a local troop must ignore it and use the player's upgrade
        // level.
        troop->myAILevel = 4;
        troop->SetupTroop(local ? Local() : Bot(), 1);
        Frame();
        EXPECT_FALSE(frame->gameObject()->activeSelf());
        const Vec3 scale = frame->localScale();
        if (c.barScaleX > 0)
            EXPECT_EQ(scale, (Vec3{c.barScaleX, 0.1f, 1}));
        else
            EXPECT_EQ(scale, authored);
        // Ultimate falls into the last branch and shares Large's level. A local Large thus gains
        // 0.3 * 3 = 0.9 mass, a bot Small 0.1 * 4 = 0.4.
        const int level = local ? (c.type == TroopType::Small ? 1 : c.type == TroopType::Medium ? 1 : 3) : 4;
        EXPECT_FLOAT_EQ(troop->_rigidbody2D->mass(), baseMass + c.upgradeStep * float(level)) << (local ? "local" : "bot");
        EXPECT_EQ(troop->waterHealth->color, local ? gm->playerWater : gm->BOTWater);
        // Indexed by side, then size, with false (the bot) as row 0. The min below folds Ultimate
        // onto Large's material.
        const MaterialPtr body[2][3] = {{gm->BodyS_BOTMat, gm->BodyM_BOTMat, gm->BodyL_BOTMat},
                                        {gm->BodyS_PlayerMat, gm->BodyM_PlayerMat, gm->BodyL_PlayerMat}};
        EXPECT_EQ(troop->meshRnd->sharedMaterials()[0], body[local][std::min(int(c.type), 2)]);
        // The push strength is still 0 after the first frame and must be in place 1.05 s (63
        // frames) later.
        EXPECT_EQ(troop->obstaclePushStrength, 0);
        Run(1.05f);
        EXPECT_FLOAT_EQ(troop->obstaclePushStrength, c.pushStrength);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstRunTest,
                         ::testing::Values(SizeCase{TroopType::Small, 0.05f, 0.1f, 0.01f},
                                           SizeCase{TroopType::Medium, 0.07f, 0.2f, 0.02f},
                                           SizeCase{TroopType::Large, 0.09f, 0.3f, 0.03f},
                                           SizeCase{TroopType::Ultimate, 0, 0.3f, 0.03f}),
                         [](const auto& info) { return TroopTypeName(info.param.type); });

TEST_F(MovementTest, AMergeResultRecordsRunWithoutFiringIt) {
    StartMatch();
    for (bool merging : {false, true}) {
        GameObject* go = scene->Instantiate(GameManager::GetTroopTemplate(TroopType::Medium), {kLaneX[1], 0, -1.5f}, {});
        Troop* troop = go->GetComponent<Troop>();
        troop->mergeOngoing = merging;
        troop->SetupTroop(Local(), 1);
        // Subscribed before the first frame, because that is when Run is fired.
        TriggerLog fired(troop);
        Frame();
        EXPECT_EQ(troop->lastAnimTrigger, "Run");
        EXPECT_EQ(fired.Count("Run"), merging ? 0 : 1);
    }
}

TEST_F(MovementTest, AFreshTroopBlockedAtItsStartLineShiftsBothLanesTowardTheBot) {
    StartMatch();
    // A friend of another size stands just ahead of where the next troop appears.
    Troop* blocker = Deploy(true, TroopType::Medium);
    // With speed 0, any movement measured later comes from the shift alone.
    blocker->speed = 0;
    blocker->transform()->setPosition({kLaneX[0], -3.0f, -1.5f});
    // In the opposite lane, a pushing troop slides with the shift and a walking one does not.
    Troop* pushing = Deploy(false, TroopType::Small);
    Troop* walking = Deploy(false, TroopType::Small);
    pushing->speed = walking->speed = 0;
    pushing->transform()->setPosition({kLaneX[0], 1.0f, -1.5f});
    walking->transform()->setPosition({kLaneX[0], 2.0f, -1.5f});
    Run(1.2f);  // the blocker is no longer fresh
    // Set by hand: the last trigger is the only state given to this troop that marks it as
    // pushing, and the shift must tell it from the walking one by that.
    pushing->lastAnimTrigger = "SmallSmallPush";

    Troop* fresh = Deploy(true, TroopType::Small);
    // Taken before any frame runs for the fresh troop, so the whole shift is measured.
    const float before[] = {Y(blocker), Y(pushing), Y(walking)};
    // Waiting for forceShiftDone first keeps the second wait from passing before a shift has
    // begun.
    ASSERT_TRUE(RunUntil([&] { return fresh->forceShiftDone; }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return !fresh->ForcedPushInProgress; }, 0.5f));

    EXPECT_NEAR(Y(blocker) - before[0], 0.7f, 0.02f);
    EXPECT_NEAR(Y(pushing) - before[1], 0.7f, 0.02f);
    EXPECT_NEAR(Y(walking) - before[2], 0.0f, 1e-4f);
    // The flag belongs to the troop that caused the shift, not to those it moved.
    EXPECT_FALSE(blocker->forceShiftDone);
    for (Troop* t : {blocker, pushing, walking, fresh}) {
        EXPECT_FALSE(t->ForcedPushInProgress);
        EXPECT_TRUE(t->_collider2D->enabled());
    }
}

TEST_F(MovementTest, AtTheEndTheWinnersDanceAndTheOthersFreeze) {
    StartMatch();
    // Separate lanes, so the two never meet and fight before the match ends.
    Troop* mine = Deploy(true, TroopType::Small, 0);
    Troop* theirs = Deploy(false, TroopType::Small, 1);
    TriggerLog mineFired(mine), theirsFired(theirs);
    Frame();
    // Takes all the bot's health and ends the match within this call; the checks below run without
    // another frame.
    Bot()->ApplyDamage(100);
    EXPECT_EQ(mineFired.Count("Dance"), 1);
    EXPECT_TRUE(mine->anim->enabled());
    EXPECT_EQ(theirsFired.Count("Dance"), 0);
    EXPECT_FALSE(theirs->anim->enabled());
    // The match is over: nobody walks any more.
    const float y = Y(mine);
    Run(0.5f);
    EXPECT_EQ(Y(mine), y);
}

TEST_F(MovementTest, TheBotIsAskedToHurryOncePastTheMiddleOfAnEmptyLane) {
    StartMatch();
    // Stands in for the bot's queue, which the fixture leaves out, and records each request.
    struct Queue : QueuePort {
        std::vector<Troop*> asked;
        void MakeAICooldownFaster(Troop* t) override { asked.push_back(t); }
    } queue;
    // Declared after the queue, so it is destroyed first and the port never outlives the object
    // behind it.
    test::ScopedPort<QueuePort, Queue> port(queue);
    std::vector<Troop*>& asked = queue.asked;
    Troop* troop = Deploy(true, TroopType::Small, 1);
    Troop* blocker = Deploy(false, TroopType::Small, 1);
    blocker->speed = 0;
    blocker->transform()->setPosition({kLaneX[1], 2.7f, -1.5f});
    ASSERT_TRUE(RunUntil([&] { return Y(troop) > 0.2f; }, 10));
    EXPECT_TRUE(asked.empty());  // the opposite lane is occupied
    // Clears the lane by hand: the object is switched off and its entry taken out of the lane's
    // list.
    blocker->gameObject()->SetActive(false);
    std::erase(BotLane(1)->allAddedTroops, blocker);
    Frame();
    // The second frame still meets the conditions, so a single recorded request shows that
    // cooldownFasterDone holds back a repeat.
    Frame();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], troop);
    EXPECT_TRUE(troop->cooldownFasterDone);
}

}  // namespace
}  // namespace tp
