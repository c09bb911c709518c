// The bot plays by itself: its charged slots go for the lane facing the local
// player's nearest leading troop, one real second apart at least, until the match ends.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace tp
