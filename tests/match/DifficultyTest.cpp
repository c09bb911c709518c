// The bot's AI level and the player's upgrade levels.
#include <gtest/gtest.h>

#include <climits>

#include "match/GameManager.h"
#include "core/UpgradeLevels.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

// Degenerate ranges tell which one was picked: harder 5, hard 4, normal 3, easy 2, easier 1.
std::shared_ptr<LevelData> MarkedRanges(int easy, int hard) {
    // Works on a copy, so the marks stay out of the built table that other tests copy from.
    auto d = std::make_shared<LevelData>(*test::BuiltContent().normalLevels);
    d->EasyGame_Condition = easy, d->HardGame_Condition = hard;
    d->aiHarderRange_Min = d->aiHarderRange_Max = 5;
    d->aiHardRange_Min = d->aiHardRange_Max = 4;
    d->aiNormalRange_Min = d->aiNormalRange_Max = 3;
    d->aiEasyRange_Min = d->aiEasyRange_Max = 2;
    d->aiEasierRange_Min = d->aiEasierRange_Max = 1;
    return d;
}

TEST(Difficulty, StreakPicksTheRange) {
    // The hard limit is compared as it stands and the easy one negated, and landing exactly on a
    // limit gives the milder range. With 2 and 3, a streak of 3 gives 4 and 4 gives 5, while -2
    // gives 2 and -3 gives 1. With an easy limit of 0, a streak of 0 is already on the limit and
    // gives 2.
    const struct { int easy, hard, streak, level; } cases[] = {
        {2, 3, 4, 5}, {2, 3, 3, 4}, {2, 3, 2, 3}, {2, 3, 1, 3}, {2, 3, 0, 3}, {2, 3, -1, 3},
        {2, 3, -2, 2}, {2, 3, -3, 1}, {0, 3, 0, 2}, {0, 3, -1, 1}};
    for (auto c : cases) {
        test::MatchWorld w;
        w.content().normalLevels = MarkedRanges(c.easy, c.hard);
        w.Load(2);
        // Set after Load and still effective, because the streak is read when the level is asked
        // for.
        GameSettings::SetWinningStreak(c.streak);
        EXPECT_EQ(w.gm().getAILevel(TroopType::Small), c.level) << c.easy << " " << c.hard << " " << c.streak;
    }
}

TEST(Difficulty, ProductRoundsHalfToEvenInSinglePrecision) {
    const struct { float f; float smallMultiplier; int expected; } cases[] = {
        {2.5f, 0, 2}, {3.5f, 0, 4}, {0.5f, 0, 0}, {1.5f, 0, 2}, {1.2f, 0, 1},
        // 0.83333337f * 3 is 2.5000001 in double but exactly 2.5 in float: even, 2.
        {0.83333337f, 0.2f, 2}};
    for (auto c : cases) {
        test::MatchWorld w;
        auto d = MarkedRanges(2, 3);
        // With this step a multiplier of 0.2 is upgrade level 0.2 / 0.1 + 1 = 3, the factor in the
        // last case. A multiplier of 0 is level 1, so the other cases round f itself.
        d->upgradeValue_S = 0.1f;
        d->aiNormalRange_Min = d->aiNormalRange_Max = c.f;
        w.content().normalLevels = d;
        w.Load(2);
        GameSettings::SetPowerMultiplier(TroopType::Small, c.smallMultiplier);
        EXPECT_EQ(w.gm().getAILevel(TroopType::Small), c.expected) << c.f;
    }
}

TEST(Difficulty, SizesReadTheirOwnUpgradeLevel) {
    test::MatchWorld w;
    auto d = MarkedRanges(2, 3);
    d->upgradeValue_S = d->upgradeValue_M = d->upgradeValue_L = 1;
    // A range fixed at 1 makes the bot's level equal to the upgrade level, so each size shows
    // which level it read.
    d->aiNormalRange_Min = d->aiNormalRange_Max = 1;
    w.content().normalLevels = d;
    w.Load(2);
    GameSettings::SetPowerMultiplier(TroopType::Medium, 1);  // level 2
    GameSettings::SetPowerMultiplier(TroopType::Large, 3);   // level 4
    EXPECT_EQ(w.gm().getAILevel(TroopType::Small), 1);
    EXPECT_EQ(w.gm().getAILevel(TroopType::Medium), 2);
    EXPECT_EQ(w.gm().getAILevel(TroopType::Large), 4);
    // Ultimate follows the Large level.
    EXPECT_EQ(w.gm().getAILevel(TroopType::Ultimate), 4);
}

// A save may hold any finite multiplier; the level and the bot's level stop at the int limits.
TEST(Difficulty, HugeStoredMultipliersStopAtTheIntLimits) {
    struct Case { float multiplier; int level; };
    // The level is the number of steps plus one. A count stopped at INT_MIN therefore gives
    // INT_MIN + 1, while at the top the added one must not wrap past INT_MAX.
    for (const Case c : {Case{1e30f, INT_MAX}, Case{-1e30f, INT_MIN + 1}, Case{3.4e38f, INT_MAX}}) {
        test::MatchWorld w;
        auto d = MarkedRanges(2, 3);
        d->upgradeValue_S = 0.1f;
        d->aiNormalRange_Min = d->aiNormalRange_Max = 100;
        w.content().normalLevels = d;
        w.Load(2);
        GameSettings::SetPowerMultiplier(TroopType::Small, c.multiplier);
        EXPECT_EQ(UpgradeLevels::GetCurrentLevel_S(), c.level) << c.multiplier;
        // Multiplying by 100 passes the limit again in both directions, so the product needs its
        // own stop, and the negative one ends at INT_MIN itself.
        EXPECT_EQ(w.gm().getAILevel(TroopType::Small), c.level > 0 ? INT_MAX : INT_MIN) << c.multiplier;
    }
}

TEST(Difficulty, ThreeStepsOfOneTenthMakeLevelFour) {
    test::MatchWorld w;
    auto d = std::make_shared<LevelData>(*test::BuiltContent().normalLevels);
    d->upgradeValue_M = 0.1f;
    w.content().normalLevels = d;
    w.Load(2);
    EXPECT_EQ(UpgradeLevels::GetCurrentLevel_M(), 1);
    for (int i = 0; i < 3; ++i) w.gm().IncreaseMediumPower();
    EXPECT_EQ(GameSettings::PowerMultiplier(TroopType::Medium), 0.1f + 0.1f + 0.1f);
    // Three steps are stored as a sum, and dividing it by the step must give 3, not a value cut
    // down to 2, before the one is added.
    EXPECT_EQ(UpgradeLevels::GetCurrentLevel_M(), 4);
    EXPECT_EQ(UpgradeLevels::GetCurrentLevel_S(), 1);
}

}  // namespace
}  // namespace tp
