// The match state machine, the winner, the tutorial freeze and the bot's accessories.
#include <gtest/gtest.h>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "tests/fixtures/MatchWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// Records each state raised while it lives. The handler holds this object's address, so a log must
// not be copied or moved, and the destructor has to unsubscribe because the event is static and
// outlives it.
struct StateLog {
    std::vector<GameState> seen;
    EventToken token = GameManager::OnGameStateChanged.Subscribe([this](GameState s) { seen.push_back(s); });
    ~StateLog() { GameManager::OnGameStateChanged.Unsubscribe(token); }
};

TEST(MatchState, FallenSideMakesTheOtherTheWinnerEveryTimeItIsHit) {
    for (bool localFalls : {false, true}) {
        test::MatchWorld w;
        w.Load(2);
        w.Frames(1);
        StateLog log;
        Player* side = localFalls ? w.gm().localPlayer : w.gm().remotePlayer;
        side->health = 20;
        side->ApplyDamage(30);
        EXPECT_EQ(side->Health(), 0);
        EXPECT_EQ(GameManager::WinnerId(), localFalls ? 0 : 1);
        // Hitting a side that is already at 0 raises GAME_OVER once more, so listeners must cope
        // with hearing it twice.
        side->ApplyDamage(5);
        EXPECT_EQ(log.seen, (std::vector<GameState>{GameState::GAME_OVER, GameState::GAME_OVER}));
        EXPECT_EQ(GameManager::GameState(), GameState::GAME_OVER);
    }
}

TEST(MatchState, HealthStaysWithinZeroAndHundred) {
    test::MatchWorld w;
    w.Load(2);
    w.Frames(1);
    Player* p = w.gm().localPlayer;
    std::vector<int> raised;
    EventToken t = Player::OnHealthChanged.Subscribe([&](Player*, int h) { raised.push_back(h); });
    p->health = 95;
    // Negative damage heals: 95 + 10 would be 105 and stops at 100.
    p->ApplyDamage(-10);
    EXPECT_EQ(p->Health(), 100);
    p->SetHealth(100);  // unchanged, still announced
    p->ApplyDamage(1000);
    EXPECT_EQ(raised, (std::vector<int>{100, 100, 0}));
    // The handler writes to a local vector, so it must be gone from the static event before that
    // vector is.
    Player::OnHealthChanged.Unsubscribe(t);
}

TEST(MatchState, PauseAndResumeChangeTheStateSilentlyAndFreezeLanes) {
    test::MatchWorld w;
    w.Load(2);
    w.Frames(1);
    GameManager& gm = w.gm();
    StateLog log;
    gm.SetGameStateRPC(int(GameState::RUNNING));
    gm.SetGameStateRPC(int(GameState::RUNNING));  // same state, still raised
    Lane* lane = gm.remotePlayer->allLanes[0];
    Troop* t = gm.remotePlayer->CreateTroopRPC(lane->LaneId(), lane, TroopType::Small, 0, false);
    ASSERT_NE(t, nullptr);
    // Raised by hand so that the pause can be seen to clear it.
    t->pushAnimationPlayed = true;

    // Pausing reuses the merge and attack flags of lanes and troops as its brake and turns the
    // troop's collider off; resuming has to undo each of these or the lane stays stuck.
    gm.PauseGame();
    EXPECT_EQ(GameManager::GameState(), GameState::PAUSE);
    for (Player* side : gm.players)
        for (Lane* l : side->allLanes) EXPECT_TRUE(l->MergeOngoing);
    EXPECT_TRUE(t->attackFallAnimationInProgress);
    EXPECT_TRUE(t->mergeOngoing);
    EXPECT_FALSE(t->pushAnimationPlayed);
    ASSERT_NE(t->_collider2D, nullptr);
    EXPECT_FALSE(t->_collider2D->enabled());

    gm.ResumeGame();
    EXPECT_EQ(GameManager::GameState(), GameState::RUNNING);
    EXPECT_FALSE(lane->MergeOngoing);
    EXPECT_FALSE(t->attackFallAnimationInProgress);
    EXPECT_FALSE(t->mergeOngoing);
    EXPECT_TRUE(t->_collider2D->enabled());
    // Only the two explicit calls were heard. Code that must know about a pause has to read
    // GameState, since no event tells it.
    EXPECT_EQ(log.seen, (std::vector<GameState>{GameState::RUNNING, GameState::RUNNING}));
}

TEST(MatchState, TutorialHandShowsOnlyAtTheFirstLevel) {
    for (int level : {0, 1}) {
        test::MatchWorld w;
        w.Load(level);
        w.Seconds(0.2);
        GameManager& gm = w.gm();
        // Switched on first, so that at level 1 the hand is seen being turned off and not merely
        // found off.
        gm.hand->gameObject()->SetActive(true);
        gm.StartGame();
        w.Frames(1);
        EXPECT_EQ(gm.hand->gameObject()->activeSelf(), level == 0);
        if (level == 0) {
            EXPECT_EQ(gm.hand->GetCurrentStateName(), "Hand_2");
        }
    }
}

TEST(MatchState, BotWearsDefaultOnTheFirstTwoLevels) {
    for (int level : {0, 1, 2}) {
        bool sawOther = false;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            test::MatchWorld w;
            w.Load(level);
            // Seeded before the 0.15 seconds in which the bot's accessory is picked, so the seeds
            // can lead to different picks.
            Random::InitState(seed);
            w.Seconds(0.15);
            const AccessoriesType a = w.gm().AIRandomAccessories;
            if (level < 2) {
                EXPECT_EQ(a, AccessoriesType::Default) << level;
            } else {
                EXPECT_NE(a, AccessoriesType::None);
                EXPECT_NE(a, AccessoriesType::India);
                sawOther |= a != AccessoriesType::Default;
            }
        }
        // Without this check, a bot that wore Default at every level would pass.
        if (level == 2) {
            EXPECT_TRUE(sawOther);
        }
    }
}

}  // namespace
}  // namespace tp
