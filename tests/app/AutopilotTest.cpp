// The autopilot plays the local side through the pointer alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autopilot.h"
#include "content/screens/ScreenButtons.h"
#include "core/BySize.h"
#include "core/LevelData.h"
#include "core/UpgradeLevels.h"
#include "frontend/ScoreManager.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "tests/fixtures/QueueWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

using test::QueueWorld;

struct AutopilotWorld : QueueWorld {
    Autopilot* pilot = nullptr;
    explicit AutopilotWorld(PlayerModel model = {}) {
        Load(2);
        UntilRunning();
        pilot = scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
        pilot->seed = 5;
        pilot->model = model;
        Frames(1);
    }
};

TEST(AutopilotTest, DeploysChargedTroopsThroughTheQueueModels) {
    AutopilotWorld w;
    w.Seconds(10);
    // Every deployment came from a drop on a platform (merges may have joined some since).
    EXPECT_GE(w.gm().charPlayerCount, 2);
    EXPECT_LE(w.gm().charPlayerCount, w.pilot->drops());
    EXPECT_GE(w.LocalTroops(), 1u);
}

TEST(AutopilotTest, EachPlayerPressesAfterItsReactionTime) {
    // The first slot is charged from the start: the expert drops it at once, the
    // others a second later, after a drag of 0.4 s.
    struct Case {
        Policy policy;
        int dropsBy0_9, dropsBy1_6;
    };
    for (const Case& c : {Case{Policy::Expert, 1, 1}, Case{Policy::Casual, 0, 1}, Case{Policy::Random, 0, 1}}) {
        SCOPED_TRACE(PolicyName(c.policy));
        AutopilotWorld w({c.policy, 1.0, false});
        w.Seconds(0.9);
        EXPECT_GE(w.pilot->drops(), c.dropsBy0_9);
        if (c.dropsBy0_9 == 0) EXPECT_EQ(w.pilot->drops(), 0);
        w.Seconds(0.7);
        EXPECT_GE(w.pilot->drops(), c.dropsBy1_6);
        EXPECT_EQ(w.gm().charPlayerCount, w.pilot->drops());
    }
}

TEST(AutopilotTest, TheNoviceDropsOnWrongLanesAndLetsGoOnTheWayNowAndThen) {
    // A slip in eight drops, a let-go in twelve drags: a few matches' first minute show both.
    int drops = 0, wrongLanes = 0, letGos = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        AutopilotWorld w({Policy::Novice, 1.0, false});
        w.pilot->seed = seed;
        w.pilot->Start();
        // Until the match ends (its scene, the autopilot with it, goes at the reload).
        Ref<Autopilot> pilot(w.pilot);
        int d = 0, wl = 0, lg = 0;
        w.Until([&] {
            if (!pilot.alive()) return true;
            d = pilot->drops(), wl = pilot->wrongLanes(), lg = pilot->letGos();
            return false;
        }, 60 * 40);
        drops += d, wrongLanes += wl, letGos += lg;
    }
    EXPECT_GT(wrongLanes, 0);
    EXPECT_GT(letGos, 0);
    EXPECT_GT(drops, 4 * wrongLanes);
}

TEST(AutopilotTest, PressesOnceAndWaitsForTheScreenToChange) {
    AutopilotWorld w;
    Ref<Autopilot> pilot(w.pilot);
    const int loads = w.scene().loadCount();
    int presses = 0;
    w.gm().localPlayer->ApplyDamage(100);
    ASSERT_TRUE(w.Until([&] {
        if (pilot.alive()) presses = pilot->presses();
        return w.scene().loadCount() != loads;
    }, 60 * 30));
    EXPECT_EQ(presses, 1);  // Continue on the lose screen, once
}

TEST(AutopilotTest, FindsItsButtonsInTheScreensTableWhateverTheyAreCalled) {
    AutopilotWorld w;
    for (ScreenButton role : Autopilot::ButtonRoles(true))
        EXPECT_FALSE(ScreenButtons::Of(w.scene()).Get(role).empty()) << ScreenButtons::Key(role);
    for (Button* b : w.scene().FindObjectsOfType<Button>(true)) b->gameObject()->setName("Renamed");
    Ref<Autopilot> pilot(w.pilot);
    const int loads = w.scene().loadCount();
    w.gm().localPlayer->ApplyDamage(100);
    ASSERT_TRUE(w.Until([&] { return w.scene().loadCount() != loads; }, 60 * 30));  // it pressed Continue
}

TEST(AutopilotTest, AnswersTheMostAdvancedEnemyAndCatchesItsOwnSizeToMerge) {
    AutopilotWorld w;
    // An enemy deep in our half in lane 2, a shallower one in lane 0.
    Troop* deep = w.gm().remotePlayer->CreateTroopRPC(w.BotLane(2).LaneId(), &w.BotLane(2), TroopType::Small, 0, false);
    Troop* shallow = w.gm().remotePlayer->CreateTroopRPC(w.BotLane(0).LaneId(), &w.BotLane(0), TroopType::Small, 0, false);
    ASSERT_TRUE(deep && shallow);
    deep->transform()->setPosition({deep->transform()->position().x, -3, 0});
    shallow->transform()->setPosition({shallow->transform()->position().x, -1, 0});
    EXPECT_EQ(w.pilot->ChooseLane(int(TroopType::Small)), 2);

    // With the enemies gone back, a fresh own Medium in lane 1 draws a Medium behind it.
    deep->transform()->setPosition({deep->transform()->position().x, 6, 0});
    shallow->transform()->setPosition({shallow->transform()->position().x, 6, 0});
    w.gm().localPlayer->CreateTroopRPC(w.LocalLane(1).LaneId(), &w.LocalLane(1), TroopType::Medium, 0, false);
    EXPECT_EQ(w.pilot->ChooseLane(int(TroopType::Medium)), 1);
}

// What the home screen's rule buys from `coins` at the authored base prices (a level
// costs the base times the next level): the cheapest affordable upgrade, the smaller
// size on a tie, until none is affordable; then, with videos, each size once by video,
// cheapest first.
struct Bought {
    std::vector<int> levels;
    int videos = 0;
};
Bought WhatTheRuleBuys(const BySize<float>& base, int coins, bool videos) {
    Bought out{std::vector<int>(size_t(kTunedSizes), 1)};
    std::vector<bool> watched(size_t(kTunedSizes), false);
    const auto price = [&](TroopType size) { return int(base[size] * float(out.levels[size_t(size)] + 1)); };
    for (;;) {
        int best = -1;
        bool byVideo = false;
        for (TroopType size : TunedSizes()) {
            const bool affordable = price(size) <= coins;
            if (!affordable && (!videos || watched[size_t(size)])) continue;
            const bool video = !affordable;
            if (best < 0 || (byVideo && !video) || (byVideo == video && price(size) < price(TroopType(best))))
                best = int(size), byVideo = video;
        }
        if (best < 0) return out;
        if (byVideo) watched[size_t(best)] = true, ++out.videos;
        else coins -= price(TroopType(best));
        ++out.levels[size_t(best)];
    }
}

// On the home screen it spends the coins cheapest first before it presses Play, and
// watches an upgrade video only when told to.
TEST(AutopilotTest, BuysAffordableUpgradesCheapestFirstBeforePlaying) {
    // Coins: `cheapest` times the cheapest first upgrade, and 50. At today's prices
    // (100, 150, 200: level 1 costs 200, 300 and 400) the first case buys 200, then 300
    // (small at 2 ties medium: small first), 150 left; the second 200 in coins, then
    // each size once by video.
    struct Case { bool videos; int cheapest; };
    const Case cases[] = {{false, 3}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videos);
        QueueWorld w;
        w.Load(2);
        const LevelData* table = UpgradeLevels::TableInForce();
        ASSERT_NE(table, nullptr);
        const BySize<float> base = table->upgradeCost();
        const int coins = c.cheapest * int(2 * *std::min_element(base.begin(), base.end())) + 50;
        const Bought expected = WhatTheRuleBuys(base, coins, c.videos);
        ScoreManager::SetCurrentScore(coins);
        w.Load(2);
        auto* pilot = w.scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
        pilot->model.videos = c.videos;
        ASSERT_TRUE(w.Until([] { return GameplayUI::_instance->ReadyToStartClicked; }, 60 * 10));
        EXPECT_EQ((std::vector<int>{GameplayUI::GetCurrentLevel_S(), GameplayUI::GetCurrentLevel_M(),
                                    GameplayUI::GetCurrentLevel_L()}),
                  expected.levels);
        EXPECT_EQ(w.sdk().Count("showRewardedVideo"), expected.videos);
    }
}

}  // namespace
}  // namespace tp
