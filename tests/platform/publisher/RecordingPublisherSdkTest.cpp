/*
 * Checks the test double that records SDK calls and answers them from a script. Calls can be
 * looked up by name, count or order, and callbacks receive the scripted answers, either at once
 * or, with holdAds set, when CompletePending is called. The last test installs the double as the
 * current instance and puts the previous one back.
 */
#include "platform/publisher/RecordingPublisherSdk.h"

#include <gtest/gtest.h>

#include <optional>

namespace tp {
namespace {

TEST(RecordingPublisherSdk, KeepsCallsInOrderWithTheirArguments) {
    RecordingPublisherSdk sdk;
    sdk.ShowBanner();
    sdk.GameFinished(false, 7.5f, "2");
    sdk.ShowInterstitial([] {}, false, std::nullopt);
    EXPECT_EQ(sdk.CallNames(), (std::vector<std::string>{"showBanner", "gameFinished", "showInterstitial"}));
    const PublisherCall* finished = sdk.Last("gameFinished");
    ASSERT_TRUE(finished);
    // Comparing the dumped text also fixes the order of the keys.
    EXPECT_EQ(finished->args.dump(), R"({"won":false,"score":7.5,"level":"2","properties":{}})");
    EXPECT_EQ(sdk.Last("showInterstitial")->args["hasCallback"], true);
    EXPECT_EQ(sdk.Count("showBanner"), 1);
    // A name that was never called gives null, so check the pointer before using it where the call
    // is in doubt.
    EXPECT_EQ(sdk.Last("showAppRater"), nullptr);
}

TEST(RecordingPublisherSdk, AnswersFromTheScript) {
    RecordingPublisherSdk sdk({.rewardedResult = false, .rewardedAvailable = true, .consentApplies = true,
                               .holdAds = false, .cohort = "FS_Merge"});
    std::optional<bool> rewarded, consent;
    sdk.ShowRewardedVideo([&](bool r) { rewarded = r; });
    sdk.RequestConsentApplies([&](bool a) { consent = a; });
    EXPECT_EQ(rewarded, false);
    EXPECT_EQ(consent, true);
    EXPECT_EQ(sdk.PlayerCohort(), "FS_Merge");

    // script() gives access to the live script, so changes apply to the calls that follow. An
    // unavailable video answers false even with rewardedResult set to true.
    sdk.script().rewardedAvailable = false;
    sdk.script().rewardedResult = true;
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    sdk.ShowRewardedVideo([&](bool r) { rewarded = r; });
    EXPECT_EQ(rewarded, false);
}

// CompletePending handles only the ads that were waiting when it was called. The first callback
// queues "next" while the two are being completed, so the call returns 2, one ad stays pending,
// and a second call finishes it. This keeps a callback that asks again from looping for ever.
TEST(RecordingPublisherSdk, HeldAdsCompleteInOrderOnRequest) {
    RecordingPublisherSdk sdk;
    sdk.script().holdAds = true;
    std::vector<std::string> order;
    sdk.ShowInterstitial([&] {
        order.push_back("interstitial");
        sdk.ShowInterstitial([&] { order.push_back("next"); });  // as a reload asking again
    });
    sdk.ShowRewardedVideo([&](bool r) { order.push_back(r ? "rewarded" : "not rewarded"); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(sdk.PendingCount(), 2u);
    EXPECT_EQ(sdk.CompletePending(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"interstitial", "rewarded"}));
    EXPECT_EQ(sdk.PendingCount(), 1u);
    sdk.CompletePending();
    EXPECT_EQ(order.back(), "next");
}

TEST(RecordingPublisherSdk, InstalledInstanceServesTheThread) {
    RecordingPublisherSdk sdk;
    PublisherSdk* previous = PublisherSdk::SetInstance(&sdk);
    PublisherSdk::Instance().HideCrossPromotion();
    // Must happen before sdk goes out of scope, or Instance would refer to a destroyed object. The
    // call after it no longer reaches sdk, so the count stays at 1.
    PublisherSdk::SetInstance(previous);
    PublisherSdk::Instance().HideCrossPromotion();
    EXPECT_EQ(sdk.Count("hideCrossPromotion"), 1);
}

}  // namespace
}  // namespace tp
