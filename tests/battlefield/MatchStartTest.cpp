// A scene load sets both sides up for the level; past the first level the match then
// waits for the play button.
#include <gtest/gtest.h>

#include "battlefield/Lane.h"
#include "battlefield/Obstacle.h"
#include "battlefield/Player.h"
#include "battlefield/TerrainBackground.h"
#include "match/MatchPorts.h"
#include "deployment/GridManager.h"
#include "tests/fixtures/ScopedPort.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

struct LayoutCase {
    int s, m, l;
    std::vector<int> laneIds;        // active lanes, allLanes order
    std::vector<std::string> sizes;  // their widths
};

class MatchStart : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MatchStart, SidesSetUpPairAndRun) {
    const LayoutCase& c = GetParam();
    test::MatchWorld w;
    // Level index 3 plays the second row.
    w.SetRows({test::Row(3, 1, 0, 0), test::Row(99, c.s, c.m, c.l)});
    w.Load(3);
    std::vector<std::pair<int, double>> published;
    EventToken tok = Player::OnTroopSequenceCreated.Subscribe(
        [&](Player* p) { published.push_back({p->Id(), Time::timeAsDouble()}); });
    w.Frames(1);
    const double registered = Time::timeAsDouble();

    GameManager& gm = w.gm();
    ASSERT_EQ(gm.players.size(), 2u);
    EXPECT_TRUE(gm.players[0]->IsLocalPlayer);  // local first, then the bot
    EXPECT_FALSE(gm.players[1]->IsLocalPlayer);
    EXPECT_EQ(gm.LaneCount, c.s + c.m + c.l);
    for (Player* side : gm.players) {
        std::vector<int> ids;
        std::vector<std::string> sizes;
        for (Lane* lane : side->allLanes) {
            EXPECT_TRUE(lane->gameObject()->activeInHierarchy());
            EXPECT_EQ(lane->Player(), side);
            ids.push_back(lane->LaneId());
            sizes.push_back(lane->GetSML());
        }
        EXPECT_EQ(ids, c.laneIds);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(side->lanes.size(), c.laneIds.size());
    }
    EXPECT_EQ(gm.players[0]->gameObject()->name(), "Player_1");
    EXPECT_EQ(gm.players[1]->gameObject()->name(), "Player_0");

    w.Seconds(0.09);
    EXPECT_TRUE(published.empty());
    w.Seconds(0.02);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].first, 1);
    EXPECT_NEAR(published[0].second - registered, 0.1, 1e-6);

    // Opposite lanes are paired 0.3 s after the sequences exist.
    Lane* local0 = gm.localPlayer->allLanes[0];
    w.Seconds(0.28);
    EXPECT_EQ(local0->myOppositeLane, nullptr);
    w.Seconds(0.03);
    for (size_t i = 0; i < c.laneIds.size(); ++i) {
        EXPECT_EQ(gm.localPlayer->allLanes[i]->myOppositeLane, gm.remotePlayer->allLanes[i]);
        EXPECT_EQ(gm.remotePlayer->allLanes[i]->myOppositeLane, gm.localPlayer->allLanes[i]);
    }

    w.Seconds(2);
    EXPECT_EQ(gm.gameState, GameState::WAITING_FOR_PLAYERS);
    Player::OnTroopSequenceCreated.Unsubscribe(tok);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MatchStart,
                         ::testing::Values(LayoutCase{1, 0, 0, {1}, {"S"}},
                                           LayoutCase{0, 0, 1, {1}, {"L"}},
                                           LayoutCase{1, 1, 0, {0, 2}, {"S", "M"}},
                                           LayoutCase{1, 2, 0, {0, 2, 1}, {"S", "M", "M"}},
                                           LayoutCase{0, 1, 2, {0, 2, 1}, {"M", "L", "L"}}));

TEST(MatchStartRetire, OneLaneRetiresTheFirstTwoWithTheirPlatforms) {
    test::MatchWorld w;
    w.SetRows({test::Row(99, 0, 1, 0)});
    w.Load(5);
    w.Frames(1);
    for (int i = 0; i < 3; ++i) {
        GameObject* group = w.scene().Find("CubeLane_" + std::to_string(i));
        ASSERT_NE(group, nullptr);
        // Retired lanes switch their platform pieces off; the played lane keeps them.
        const bool on = i == 2;
        for (Transform* piece : group->transform()->children()) EXPECT_EQ(piece->gameObject()->activeSelf(), on);
    }
    for (const char* name : {"Lane_0", "Lane_1"}) EXPECT_EQ(w.scene().Find(name), nullptr);
}


// The bot side, registering second, shapes one scenery row per lane by the same
// width countdown as the lanes (one lane is the third row), then sets up the grid
// and places the obstacles; rows no lane uses stay hidden and offer no spot.
TEST(MatchStartScenery, BotShapesRowsGridAndObstaclesOnce) {
    struct Case {
        int s, m, l;
        std::vector<std::pair<int, int>> tiles;  // visible tiles of rows 1, 2, 3 ({-1, -1}: hidden)
    };
    const Case cases[] = {
        {0, 1, 0, {{-1, -1}, {-1, -1}, {2, 8}}},
        {1, 2, 0, {{3, 7}, {2, 8}, {2, 8}}},
        {0, 1, 1, {{2, 8}, {1, 9}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        // Records what the side asks of the grid; the grid still gets its set-up.
        struct Recorder : LaneGridPort {
            std::vector<int> grid;
            void Setup(int n) override {
                grid.push_back(n);
                if (GridManager::Instance) GridManager::Instance->Setup(n);
            }
            void SetGridLanes(std::vector<Lane*>* lanes) override {
                if (GridManager::Instance) GridManager::Instance->SetGridLanes(lanes);
            }
        } rec;
        test::MatchWorld w;
        Levels row = test::Row(99, c.s, c.m, c.l);
        row.Obstacle_M = 1, row.Obstacle_L = 1;
        w.SetRows({row});
        w.Load(3);
        test::ScopedPort<LaneGridPort, Recorder> grid(rec);
        w.Frames(2);
        const auto* terrain = w.scene().FindObjectOfType<TerrainBackground>();
        ASSERT_NE(terrain, nullptr);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(terrain->VisibleTiles(r), c.tiles[size_t(r)]) << c.s << c.m << c.l << r;
        EXPECT_EQ(rec.grid, std::vector<int>{c.s + c.m + c.l});
        ASSERT_EQ(terrain->Obstacles().size(), 2u);
        for (const Obstacle* o : terrain->Obstacles()) EXPECT_NE(c.tiles[size_t(o->row)].first, -1);
    }
}

}  // namespace
}  // namespace tp
