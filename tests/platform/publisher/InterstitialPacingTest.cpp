/*
 * Checks when InterstitialPacing lets an interstitial be shown. Each table row describes a history
 * of shown and closed ads and finished games plus a current time; the test replays it into a new
 * object and asks BlockedReason, where an empty result means allowed. A last test changes the
 * conditions midway and checks that the recorded history still counts. Times are plain numbers of
 * seconds passed in by the caller, so nothing here waits on a clock.
 */
#include "platform/publisher/InterstitialPacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace tp {
namespace {

struct PacingCase {
    const char* name;
    InterstitialConditions conditions;
    std::optional<std::pair<double, double>> interstitial;  // shown at, closed at
    int gamesAfter;                                         // games finished after it (or since start)
    std::optional<double> rewardedClosedAt;
    double now;
    bool allowed;
};

// first 10 s, 20 s between, 1 game between, 5 s after a rewarded video.
constexpr InterstitialConditions kConditions{10, 20, 1, 5};

// Rows come in pairs around a limit, and the limit itself is allowed. With a close at 12 and 20 s
// between, 31.9 is blocked and 32 passes. The last row shows that the wait runs from the close: 47
// + 45 = 92 blocks 91, while counting from the showing at 45 would have allowed it from 90.
const PacingCase kCases[] = {
    {"FirstDelayNotReached", kConditions, std::nullopt, 1, std::nullopt, 9.9, false},
    {"FirstDelayReached", kConditions, std::nullopt, 1, std::nullopt, 10, true},
    {"NoGameFinishedYet", kConditions, std::nullopt, 0, std::nullopt, 100, false},
    {"BetweenCountsFromClose", kConditions, std::pair{10.0, 12.0}, 1, std::nullopt, 31.9, false},
    {"BetweenReached", kConditions, std::pair{10.0, 12.0}, 1, std::nullopt, 32, true},
    {"InterstitialRestartsGameCount", kConditions, std::pair{10.0, 12.0}, 0, std::nullopt, 100, false},
    {"RewardedTooRecent", kConditions, std::nullopt, 1, 50.0, 54.9, false},
    {"RewardedLongAgo", kConditions, std::nullopt, 1, 50.0, 55, true},
    {"NegativeMeansNoConstraint", {-1, -1, 0, -1}, std::pair{0.0, 0.0}, 0, 0.0, 0, true},
    {"FrequentCohortValues", {45, 45, 1, -1}, std::nullopt, 1, 46.0, 46, true},
    {"FrequentCohortSecondTooSoon", {45, 45, 1, -1}, std::pair{45.0, 47.0}, 1, std::nullopt, 91, false},
};

class InterstitialPacingTable : public testing::TestWithParam<PacingCase> {};

TEST_P(InterstitialPacingTable, AllowsExactlyWhenEveryConditionHolds) {
    const PacingCase& c = GetParam();
    InterstitialPacing pacing(c.conditions);
    if (c.interstitial) {
        pacing.OnInterstitialShown(c.interstitial->first);
        pacing.OnInterstitialClosed(c.interstitial->second);
    }
    // The games are reported after the interstitial, so the row's number stands for games finished
    // since it.
    for (int i = 0; i < c.gamesAfter; ++i) pacing.OnGameFinished();
    if (c.rewardedClosedAt) pacing.OnRewardedVideoClosed(*c.rewardedClosedAt);

    const auto reason = pacing.BlockedReason(c.now);
    EXPECT_EQ(!reason.has_value(), c.allowed) << (reason ? *reason : "allowed");
}

// The row names become part of the test names, so they must be unique and use just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialPacingTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterstitialPacing, NewConditionsKeepTheHistory) {
    InterstitialPacing pacing({0, 100, 0, -1});
    pacing.OnInterstitialShown(0);
    pacing.OnInterstitialClosed(2);
    EXPECT_TRUE(pacing.BlockedReason(50).has_value());
    // The close at 2 must survive the change: the new wait ends at 2 + 30 = 32. Had the history
    // been dropped, nothing would block at 31.9.
    pacing.SetConditions({0, 30, 0, -1});
    EXPECT_TRUE(pacing.BlockedReason(31.9).has_value());
    EXPECT_FALSE(pacing.BlockedReason(32).has_value());
}

}  // namespace
}  // namespace tp
