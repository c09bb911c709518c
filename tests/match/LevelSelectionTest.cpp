// Which table and which row a match plays.
#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

TEST(LevelSelection, FirstRowWhoseMaxLevelCoversTheLevelElseTheLast) {
    LevelData d;
    d.m_levelDataList = {test::Row(3, 1, 0, 0), test::Row(8, 0, 1, 0), test::Row(20, 0, 0, 1)};
    // A row covers a level when level + 1 is at most its maximum, so the maximum itself belongs to
    // the next row: level 2 still fits the row of 3, but level 3 goes to the row of 8. Level 20
    // fits none and falls back to the last row.
    const struct { int level; int row; } cases[] = {{0, 0}, {2, 0}, {3, 1}, {7, 1}, {8, 2}, {19, 2}, {20, 2}, {500, 2}};
    for (auto c : cases) EXPECT_EQ(d.RowForLevel(c.level), &d.m_levelDataList[size_t(c.row)]) << c.level;
    // List order decides, not the numbers.
    d.m_levelDataList = {test::Row(8, 0, 1, 0), test::Row(3, 1, 0, 0)};
    // Level 1 fits both rows, and the first is taken although its limit is the larger.
    EXPECT_EQ(d.RowForLevel(1), &d.m_levelDataList[0]);
    // An empty table has no last row to fall back on, so the result is null.
    EXPECT_EQ(LevelData{}.RowForLevel(0), nullptr);
}

TEST(LevelSelection, RowReachesTheMatchCore) {
    test::MatchWorld w;
    Levels row = test::Row(99, 0, 1, 1);
    row.Tier2_Freq_BOT = 35, row.RespawnRate_Tier3 = 9, row.RespawnRate_Tier1_G1 = 4;
    w.SetRows({test::Row(1, 1, 0, 0), row});
    w.Load(4);
    w.Frames(1);
    GameManager& gm = w.gm();
    EXPECT_EQ(LevelManager_Game::Instance->GetLevelData(), &w.content().normalLevels->m_levelDataList[1]);
    EXPECT_EQ(gm.LaneCount, 2);
    EXPECT_EQ(gm.Tier2_Freq_BOT, 35);
    EXPECT_EQ(gm.RespawnRate_Tier3, 9);
    EXPECT_EQ(gm.RespawnRate_Tier1_G1, 4);
}

TEST(LevelSelection, ForcedLevelOverridesProgressAtEveryLoad) {
    test::MatchWorld w;
    w.content().match.m_forceLevel = true;
    w.content().match.m_level = 5;
    w.Load(9);
    // The forced number counts from one and the stored level from zero: 5 is stored as 4, and the
    // 9 given to Load is dropped.
    EXPECT_EQ(GameSettings::CurrentLevel(), 4);
}

TEST(LevelSelection, CohortChoosesTheTable) {
    // The names are compared whole and with their case, so "easier_diff" keeps the normal table.
    const struct { const char* cohort; bool easier; } cases[] = {
        {"Easier_Diff", true}, {"DiffFev_EasierDiff", true}, {"", false},
        {"Better_Visual", false}, {"easier_diff", false}, {"Diff_Fever", false}};
    for (auto c : cases) {
        test::MatchWorld w;
        w.sdk().script().cohort = c.cohort;
        w.Load(0);
        const LevelData* expected = c.easier ? w.content().easierLevels.get() : w.content().normalLevels.get();
        EXPECT_EQ(LevelManager_Game::Instance->levelDataObj.get(), expected) << c.cohort;
    }
}

}  // namespace
}  // namespace tp
