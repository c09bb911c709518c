// The lane scenery: rows trimmed to their lane's width with the stands moved to the
// ends, and the obstacles drawn over the spots the visible rows offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "battlefield/Obstacle.h"
#include "battlefield/TerrainBackground.h"
#include "content/LevelTableReader.h"
#include "content/MatchAuthoring.h"
#include "content/ObstacleTemplates.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

// Three rows of 12 tiles, 1 unit apart along y from y = 0, rows at x = 0, 10, 20.
// Rows 2 and 3 have their stands at other depths than row 1, which sets them all.
struct SceneryWorld {
    Scene scene;
    TerrainBackground* terrain = nullptr;

    SceneryWorld() {
        GameObject* root = scene.CreateObject("TerrainBackground");
        terrain = root->AddComponent<TerrainBackground>();
        std::vector<GameObject*>* rows[3] = {&terrain->Lane1_Pavements, &terrain->Lane2_Pavements,
                                             &terrain->Lane3_Pavements};
        GameObject** stands[3][2] = {{&terrain->Lane1_Stand_P, &terrain->Lane1_Stand_B},
                                     {&terrain->Lane2_Stand_P, &terrain->Lane2_Stand_B},
                                     {&terrain->Lane3_Stand_P, &terrain->Lane3_Stand_B}};
        for (int r = 0; r < 3; ++r) {
            for (int i = 0; i < 12; ++i) {
                GameObject* tile = scene.CreateObject("Tile", root->transform());
                tile->transform()->setPosition({10.0f * float(r), float(i), -1.5f});
                rows[r]->push_back(tile);
            }
            for (int end = 0; end < 2; ++end) {
                *stands[r][end] = scene.CreateObject("Stand", root->transform());
                (*stands[r][end])->transform()->setPosition({-1, -1, end == 0 ? -3.0f - float(r) : -4.0f - float(r)});
            }
        }
        MatchAuthoring m;
        terrain->Obstacle_M = ObstacleTemplates::Medium(m);
        terrain->Obstacle_L = ObstacleTemplates::Large(m);
    }
    /// Index of `obstacle`'s spot in `spots` (by position), or -1.
    static int SpotOf(const Obstacle* o, const std::vector<TerrainBackground::Spot>& spots) {
        const Vec3 p = o->transform()->position();
        for (size_t i = 0; i < spots.size(); ++i)
            if (spots[i].position.x == p.x && spots[i].position.y == p.y) return int(i);
        return -1;
    }
};

TEST(Scenery, RowsKeepTheTilesOfTheirWidthAndTheStandsMoveToTheirEnds) {
    struct Case {
        const char* size;
        int first, last, botStand, localStand;
    };
    const Case cases[] = {{"S", 3, 7, 8, 3}, {"M", 2, 8, 9, 2}, {"L", 1, 9, 10, 1}, {"XL", 1, 9, 10, 1}};
    for (int row = 0; row < 3; ++row)
        for (const Case& c : cases) {
            SceneryWorld w;
            w.terrain->HandleLaneModels(c.size, row, 7);
            EXPECT_EQ(w.terrain->VisibleTiles(row), std::make_pair(c.first, c.last)) << c.size << row;
            for (int other = 0; other < 3; ++other) {
                if (other != row) {
                    EXPECT_EQ(w.terrain->VisibleTiles(other), std::make_pair(0, 11));
                }
            }
            GameObject* const standsB[] = {w.terrain->Lane1_Stand_B, w.terrain->Lane2_Stand_B, w.terrain->Lane3_Stand_B};
            GameObject* const standsP[] = {w.terrain->Lane1_Stand_P, w.terrain->Lane2_Stand_P, w.terrain->Lane3_Stand_P};
            const float x = 10.0f * float(row);
            EXPECT_EQ(standsB[row]->transform()->position(), (Vec3{x, float(c.botStand), -4.0f})) << c.size << row;
            EXPECT_EQ(standsP[row]->transform()->position(), (Vec3{x, float(c.localStand) - 0.5f, -3.0f}))
                << c.size << row;
            EXPECT_EQ(w.terrain->RowOfLane(7), row);
        }
    SceneryWorld w;
    w.terrain->HandleLaneModels("S", 3, 0);
    w.terrain->HandleLaneModels("S", -1, 0);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(w.terrain->VisibleTiles(row), std::make_pair(0, 11));
}

TEST(Scenery, EveryRowWithFourVisibleTilesOffersTwoSpots) {
    SceneryWorld w;
    w.terrain->HandleLaneModels("S", 0, 0);  // tiles 3..7
    w.terrain->HandleLaneModels("L", 2, 1);  // tiles 1..9
    auto spots = w.terrain->CandidateSpots();
    ASSERT_EQ(spots.size(), 6u);
    const float expected[6][2] = {{0, 4.5f}, {0, 6}, {10, 1.5f}, {10, 10}, {20, 2.5f}, {20, 8}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(spots[i].position.x, expected[i][0]) << i;
        EXPECT_EQ(spots[i].position.y, expected[i][1]) << i;
        EXPECT_EQ(spots[i].row, int(i / 2));
    }
    // Three visible tiles are too few: the row drops out.
    for (int i = 3; i < 12; ++i) w.terrain->Lane2_Pavements[size_t(i)]->SetActive(false);
    spots = w.terrain->CandidateSpots();
    ASSERT_EQ(spots.size(), 4u);
    EXPECT_EQ(spots[2].row, 2);
}

TEST(Scenery, ObstaclesTakeTheFrontAndBackHalvesOfTheSpotsInTurnMediumFirst) {
    // 2 medium and 1 large over six spots: the first from 0..2, the second from 2..4
    // of the five left, the large from 0..1 of the four left. Across seeds every
    // index of each range turns up, and none outside it.
    const std::pair<int, int> ranges[3] = {{0, 2}, {2, 4}, {0, 1}};
    std::set<int> seen[3];
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SceneryWorld w;
        Random::InitState(seed);
        auto spots = w.terrain->CandidateSpots();
        w.terrain->PlaceObstacle(2, 1);
        const auto& placed = w.terrain->Obstacles();
        ASSERT_EQ(placed.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const Obstacle* o = placed[size_t(k)];
            const int index = SceneryWorld::SpotOf(o, spots);
            ASSERT_GE(index, 0);
            EXPECT_GE(index, ranges[k].first) << seed << " obstacle " << k;
            EXPECT_LE(index, ranges[k].second) << seed << " obstacle " << k;
            seen[k].insert(index);
            EXPECT_EQ(o->row, spots[size_t(index)].row);
            spots.erase(spots.begin() + index);
            // Medium first; each kind at its own depth.
            EXPECT_EQ(o->gameObject()->name(), k < 2 ? "Obstacle_M(Clone)" : "Obstacle_L(Clone)");
            EXPECT_EQ(o->transform()->position().z, o->myType == 0 ? -2.4f : -1.9f);
            EXPECT_TRUE(o->gameObject()->activeSelf());
        }
        EXPECT_NE(placed[0]->myType, placed[2]->myType);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(int(seen[k].size()), ranges[k].second - ranges[k].first + 1) << "obstacle " << k;
}

TEST(Scenery, NoObstaclesAskedOrNoSpotsLeftCreatesNothingMore) {
    SceneryWorld w;
    const size_t objects = w.scene.objects().size();
    w.terrain->PlaceObstacle(0, 0);
    w.terrain->PlaceObstacle(-1, 0);
    EXPECT_EQ(w.scene.objects().size(), objects);
    EXPECT_TRUE(w.terrain->Obstacles().empty());

    // One usable row offers two spots; a third obstacle finds none and is not made.
    for (auto* row : {&w.terrain->Lane2_Pavements, &w.terrain->Lane3_Pavements})
        for (GameObject* tile : *row) tile->SetActive(false);
    w.terrain->PlaceObstacle(1, 2);
    EXPECT_EQ(w.terrain->Obstacles().size(), 2u);
}

// The content checker refuses a level row that asks for more obstacles than spots;
// its count must be what the shaped rows of that layout really offer.
TEST(Scenery, EveryAuthoredLayoutOffersTheSpotsTheCheckerCounts) {
    std::set<std::tuple<int, int, int>> layouts;
    for (const auto* table : {test::BuiltContent().normalLevels.get(), test::BuiltContent().easierLevels.get()})
        for (const Levels& row : table->m_levelDataList) {
            ASSERT_LE(row.Obstacle_M + row.Obstacle_L, LevelTableReader::ObstacleSpots(row)) << row.maxLevel;
            layouts.insert({row.lane_S, row.lane_M, row.lane_L});
        }
    for (const auto& [s, m, l] : layouts) {
        test::MatchWorld w;
        Levels row = test::Row(99, s, m, l);
        w.SetRows({row});
        w.Load(3);
        w.Frames(2);
        const auto* terrain = w.scene().FindObjectOfType<TerrainBackground>();
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(int(terrain->CandidateSpots().size()), LevelTableReader::ObstacleSpots(row)) << s << m << l;
    }
}

}  // namespace
}  // namespace tp
