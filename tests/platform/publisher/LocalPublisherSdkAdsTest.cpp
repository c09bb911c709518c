/*
 * Drives the local SDK's ads on simulated time and checks when an ad appears, when its callback
 * runs and with what answer. A test typically starts from unpaced(), changes the setting it is
 * about, asks for an ad and then moves the SDK clock with runFor. CurrentOverlay shows whether an
 * ad is up, and counters or optionals filled by the callbacks show whether it has been answered.
 * Headless ads finish by themselves as ticks arrive, while windowed ads also need CloseOverlay.
 */
#include "platform/publisher/LocalPublisherSdk.h"

#include <gtest/gtest.h>

#include <optional>

namespace tp {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// No pacing at all, so each test states only the conditions it is about.
LocalPublisherSdk::Config unpaced(bool headless = true) {
    LocalPublisherSdk::Config config;
    config.headless = headless;
    // In order: delay before the first interstitial, delay between interstitials, games between
    // them, and delay after a rewarded video. The values -1 and 0 leave each condition met from
    // the start.
    config.conditions = {-1, -1, 0, -1};
    return config;
}

void runFor(LocalPublisherSdk& sdk, double seconds) {
    // The 1e-9 slack stops rounding in the summed frame times from adding a tick: 0.2 s is meant
    // to be 12 ticks, even if t ends a hair below 0.2.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) sdk.Tick(kFrame);
}

TEST(LocalPublisherSdkAds, BlockedInterstitialCompletesAtOnceWithoutAnAd) {
    auto config = unpaced();
    config.conditions.delayBeforeFirstInterstitial = 10;
    LocalPublisherSdk sdk(config);
    int completions = 0;
    sdk.ShowInterstitial([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sdk.CurrentOverlay());
}

// The first 10.1 s only get past the 10 s delay. The ad is still up 1.9 s after it was shown and
// gone at 2.1 s, which brackets its length without depending on one exact frame. The last 5 s
// prove that the callback does not run again.
TEST(LocalPublisherSdkAds, ShownInterstitialCompletesAfterItsTimeOnTheSdkClock) {
    auto config = unpaced();
    config.conditions.delayBeforeFirstInterstitial = 10;
    LocalPublisherSdk sdk(config);
    runFor(sdk, 10.1);
    int completions = 0;
    sdk.ShowInterstitial([&] { ++completions; });
    ASSERT_TRUE(sdk.CurrentOverlay());
    EXPECT_EQ(sdk.CurrentOverlay()->kind, LocalPublisherSdk::AdKind::Interstitial);
    runFor(sdk, 1.9);
    EXPECT_EQ(completions, 0);
    runFor(sdk, 0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sdk.CurrentOverlay());
    runFor(sdk, 5);
    EXPECT_EQ(completions, 1);
}

TEST(LocalPublisherSdkAds, IgnoreConditionsShowsDespitePacing) {
    auto config = unpaced();
    config.conditions = {100, 100, 5, 100};
    LocalPublisherSdk sdk(config);
    int completions = 0;
    sdk.ShowInterstitial([&] { ++completions; }, /*ignoreConditions=*/true);
    EXPECT_TRUE(sdk.CurrentOverlay());
    runFor(sdk, 2.1);
    EXPECT_EQ(completions, 1);
}

TEST(LocalPublisherSdkAds, PacingFollowsGamesAndAdsThroughTheSdk) {
    auto config = unpaced();
    config.conditions = {-1, 30, 1, 10};
    LocalPublisherSdk sdk(config);
    // Returns whether an interstitial came up, and plays a shown one to its end. Without those 2.1
    // s the overlay would still be there on the next call and be mistaken for a new ad.
    auto shows = [&] {
        sdk.ShowInterstitial();
        const bool shown = sdk.CurrentOverlay().has_value();
        if (shown) runFor(sdk, 2.1);
        return shown;
    };
    EXPECT_FALSE(shows());  // no game finished yet
    sdk.GameFinished(true, 10, "1");
    EXPECT_TRUE(shows());
    sdk.GameFinished(true, 10, "2");
    EXPECT_FALSE(shows());  // too soon after the last one
    runFor(sdk, 30);
    sdk.ShowRewardedVideo([](bool) {});
    runFor(sdk, 3.1);
    EXPECT_FALSE(shows());  // too soon after the rewarded video
    // No game has finished since "2", so this show also proves that the two refused requests did
    // not use up that game.
    runFor(sdk, 10.1);
    EXPECT_TRUE(shows());
}

TEST(LocalPublisherSdkAds, AdRunsOnRealTimeEvenWhenGameTimeStands) {
    double gameTime = 5;  // frozen, as with a time scale of 0
    auto config = unpaced();
    config.gameSeconds = [&] { return gameTime; };
    LocalPublisherSdk sdk(config);
    bool done = false;
    sdk.ShowInterstitial([&] { done = true; });
    runFor(sdk, 2.1);
    EXPECT_TRUE(done);
}

// The overlay has to be cleared before the callback runs. Otherwise the nested request would count
// as a second ad and be answered false at once.
TEST(LocalPublisherSdkAds, CompletionMayAskForTheNextAd) {
    LocalPublisherSdk sdk(unpaced());
    std::optional<bool> rewarded;
    sdk.ShowInterstitial([&] { sdk.ShowRewardedVideo([&](bool r) { rewarded = r; }); });
    runFor(sdk, 2.1);
    ASSERT_TRUE(sdk.CurrentOverlay());
    EXPECT_EQ(sdk.CurrentOverlay()->kind, LocalPublisherSdk::AdKind::RewardedVideo);
    runFor(sdk, 3.1);
    EXPECT_EQ(rewarded, true);
}

// The first ad has an empty callback, which is allowed, and stays up because no tick runs.
// Ignoring the conditions does not help the second interstitial: it completes without being shown.
TEST(LocalPublisherSdkAds, SecondAdWhileOneShowsIsAnsweredAtOnce) {
    LocalPublisherSdk sdk(unpaced());
    sdk.ShowInterstitial({}, true);
    int completions = 0;
    std::optional<bool> rewarded;
    sdk.ShowInterstitial([&] { ++completions; }, true);
    sdk.ShowRewardedVideo([&](bool r) { rewarded = r; });
    EXPECT_EQ(completions, 1);
    // An optional that was never set does not equal false, so this check also proves that the
    // callback ran.
    EXPECT_EQ(rewarded, false);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
}

// One row of the reward table; name becomes part of the test's name. closeByUser matters only for
// windowed rows, as headless ones are never closed by hand.
struct RewardCase {
    const char* name;
    bool headless;
    bool noReward;
    double watchSeconds;
    bool closeByUser;
    bool expected;
};

const RewardCase kRewardCases[] = {
    {"HeadlessWatchedRewards", true, false, 3.1, false, true},
    {"HeadlessNoRewardFlag", true, true, 3.1, false, false},
    {"WindowClosedAfterTheEndRewards", false, false, 3.1, true, true},
    {"WindowClosedEarlyDoesNot", false, false, 1.0, true, false},
    {"WindowDismissedDoesNot", false, false, 3.1, false, false},
};

class LocalPublisherSdkRewarded : public testing::TestWithParam<RewardCase> {};

// A windowed ad gives its reward only if it was watched to the end and then closed by the user.
// Closing after 1.0 s, or dismissing it after 3.1 s, both answer false.
TEST_P(LocalPublisherSdkRewarded, RewardsOnlyAFullyWatchedVideo) {
    const RewardCase& c = GetParam();
    auto config = unpaced(c.headless);
    config.noReward = c.noReward;
    LocalPublisherSdk sdk(config);
    std::optional<bool> rewarded;
    sdk.ShowRewardedVideo([&](bool r) { rewarded = r; });
    // A rewarded video can be closed from its first moment, unlike an interstitial, which has to
    // run its time first.
    EXPECT_TRUE(sdk.CurrentOverlay() && sdk.CurrentOverlay()->closable);
    runFor(sdk, c.watchSeconds);
    if (!c.headless) {
        // This tests whether the optional is set, not the answer in it: after 3.1 s a windowed ad
        // has still not called back.
        EXPECT_FALSE(rewarded) << "a windowed ad waits for its close";
        EXPECT_TRUE(sdk.CloseOverlay(c.closeByUser));
    }
    EXPECT_EQ(rewarded, c.expected);
    EXPECT_FALSE(sdk.CurrentOverlay());
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalPublisherSdkRewarded, testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An early close is refused and leaves the ad up. Once 2.1 s have passed the overlay turns
// closable, but the completion still waits for the close itself.
TEST(LocalPublisherSdkAds, WindowInterstitialClosesOnlyOnceItsTimeIsUp) {
    LocalPublisherSdk sdk(unpaced(/*headless=*/false));
    int completions = 0;
    sdk.ShowInterstitial([&] { ++completions; });
    runFor(sdk, 1);
    EXPECT_FALSE(sdk.CurrentOverlay()->closable);
    EXPECT_FALSE(sdk.CloseOverlay(true));
    runFor(sdk, 1.1);
    EXPECT_TRUE(sdk.CurrentOverlay()->closable);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sdk.CloseOverlay(true));
    EXPECT_EQ(completions, 1);
}

TEST(LocalPublisherSdkAds, UnavailableRewardedVideoReportsFalseAtOnce) {
    auto config = unpaced();
    config.rewardedAvailable = false;
    LocalPublisherSdk sdk(config);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    std::optional<bool> rewarded;
    sdk.ShowRewardedVideo([&](bool r) { rewarded = r; });
    EXPECT_EQ(rewarded, false);
}

// No tick runs here, so both callbacks must run inside the calls. The test expects that no other
// instance is installed on this thread.
TEST(LocalPublisherSdkAds, DefaultInstanceAnswersEveryAdAtOnce) {
    PublisherSdk& sdk = PublisherSdk::Instance();
    bool completed = false;
    std::optional<bool> rewarded;
    sdk.ShowInterstitial([&] { completed = true; }, true);
    sdk.ShowRewardedVideo([&](bool r) { rewarded = r; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(rewarded, true);
}

}  // namespace
}  // namespace tp
