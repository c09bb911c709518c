// The bot plays by itself: its charged slots go for the lane facing the local
// player's nearest leading troop, one real second apart at least, until the match ends.
#include <gtest/gtest.h>

#include <vector>

#include "deployment/TroopQueueUI.h"
#include "tests/fixtures/QueueWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

using test::QueueWorld;

TEST(BotDeployment, AnswersTheLeadingLocalTroopAgainAndAgainUntilTheMatchEnds) {
    QueueWorld w;
    w.Load(2);
    w.Until([&] { return !w.gm().players.empty() && w.gm().players.size() == 2; });
    w.Seconds(0.5);  // lanes paired
    Lane& lane1 = w.LocalLane(1);
    lane1.StartCoroutine(lane1.Tap(TroopType::Small, 0, false));
    ASSERT_TRUE(w.Until([&] { return !lane1.allAddedTroops.empty(); }));
    Troop* mine = lane1.allAddedTroops.front();
    const double running = w.UntilRunning();

    // Real time of every bot deployment, and the lane it went into.
    std::vector<double> when;
    std::vector<int> where;
    std::vector<size_t> seen(3, 0);
    auto watch = [&] {
        mine->transform()->setPosition({mine->transform()->position().x, -2.0f, mine->transform()->position().z});
        for (int i = 0; i < 3; ++i) {
            const size_t n = w.BotLane(i).allAddedTroops.size();
            for (; seen[size_t(i)] < n; ++seen[size_t(i)]) {
                when.push_back(Time::realtimeAsDouble());
                where.push_back(i);
                // It marches off: the lane's border zone is free again.
                w.BotLane(i).allAddedTroops[seen[size_t(i)]]->gameObject()->SetActive(false);
            }
        }
        return false;
    };
    w.Until(watch, int(14 / QueueWorld::kFrame));

    ASSERT_GE(when.size(), 3u);
    EXPECT_NEAR(when[0] - running, 2.0, 0.1) << "the first slot charges at once, then the full wait";
    for (size_t i = 0; i < when.size(); ++i) {
        EXPECT_EQ(where[i], 1) << "deployment " << i;
        if (i > 0) {
            EXPECT_GE(when[i] - when[i - 1], 1.0 - 1e-6) << "deployment " << i;
        }
    }

    const size_t deployed = when.size();
    const int charges = w.gm().charAICount;
    w.gm().SetGameState(GameState::GAME_OVER);
    w.Until(watch, int(15 / QueueWorld::kFrame));
    EXPECT_EQ(when.size(), deployed) << "no deployment after the end";
    EXPECT_GT(w.gm().charAICount, charges + 2) << "the slots keep recharging";
}

TEST(BotDeployment, FirstSlotAnswersTheTroopThatAskedInItsLaneWithoutTheMergeWait) {
    QueueWorld w;
    w.Load(2);
    w.Until([&] { return w.gm().players.size() == 2; });
    w.Seconds(0.5);  // lanes paired
    Lane& asked = w.LocalLane(0);
    Lane& near = w.LocalLane(1);
    asked.StartCoroutine(asked.Tap(TroopType::Small, 0, false));
    near.StartCoroutine(near.Tap(TroopType::Small, 0, false));
    ASSERT_TRUE(w.Until([&] { return !asked.allAddedTroops.empty() && !near.allAddedTroops.empty(); }));
    Troop* asker = asked.allAddedTroops.front();
    Troop* nearest = near.allAddedTroops.front();
    auto pin = [](Troop* t, float y) {
        const Vec3 p = t->transform()->position();
        t->transform()->setPosition({p.x, y, p.z});
    };
    w.UntilRunning();
    // The first slot takes the bot's next size after each bot deployment: keep it Small,
    // so its troops are told apart from the other slots' by size.
    std::vector<TroopType>& sequence = w.gm().remotePlayer->troopSequence;
    std::fill(sequence.begin() + 1, sequence.end(), TroopType::Small);
    // The asker stays out of the distance choice (y <= -3.5); the bot's own lane choice
    // would face `nearest`.
    pin(asker, -4.0f);
    pin(nearest, -2.0f);
    asker->cooldownFasterDone = true;
    TroopQueueUI::MakeAICooldownFaster(asker);
    w.BotLane(0).MergeOngoing = true;

    std::vector<TroopType> intoAsked, elsewhere;
    std::vector<size_t> seen(3, 0);
    w.Until([&] {
        pin(asker, -4.0f);
        pin(nearest, -2.0f);
        for (int i = 0; i < 3; ++i) {
            Lane& lane = w.BotLane(i);
            for (; seen[size_t(i)] < lane.allAddedTroops.size(); ++seen[size_t(i)]) {
                Troop* t = lane.allAddedTroops[seen[size_t(i)]];
                (i == 0 ? intoAsked : elsewhere).push_back(t->TroopType());
                t->gameObject()->SetActive(false);
            }
        }
        return false;
    }, int(12 / QueueWorld::kFrame));

    // Level 2 rows: the first slot is Small, the others Medium and Large.
    ASSERT_GE(intoAsked.size(), 2u) << "every charge of the first slot, merge or not";
    for (TroopType t : intoAsked) EXPECT_EQ(t, TroopType::Small);
    ASSERT_FALSE(elsewhere.empty());
    for (TroopType t : elsewhere) EXPECT_NE(t, TroopType::Small);
    EXPECT_FALSE(asker->cooldownFasterDone) << "the answer clears the troop's request";
}

}  // namespace
}  // namespace tp
