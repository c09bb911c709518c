// The autopilot plays the local side through the pointer alone.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "tests/fixtures/QueueWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

using test::QueueWorld;

struct AutopilotWorld : QueueWorld {
    Autopilot* pilot = nullptr;
    AutopilotWorld() {
        Load(2);
        UntilRunning();
        pilot = scene().CreateObject("Autopilot")->AddComponent<Autopilot>();
        pilot->seed = 5;
        Frames(1);
    }
    size_t LocalTroops() {
        size_t n = 0;
        for (Lane* lane : gm().localPlayer->allLanes) n += lane->allAddedTroops.size();
        return n;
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

}  // namespace
}  // namespace tp
