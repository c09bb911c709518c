/*
 * Checks the event log in which the SDK writes one JSON object per line for the calls made on it.
 * The fixture points the SDK at a file in a fresh directory and supplies the game time from a
 * member the tests set by hand. One test compares whole lines, one compares the sequence of call
 * names, and one covers a file that cannot be opened.
 */
#include "platform/publisher/LocalPublisherSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LocalPublisherSdkEvents : public testing::Test {
protected:
    LocalPublisherSdk::Config config() {
        LocalPublisherSdk::Config c;
        c.eventsFile = file;
        // Captures the fixture, so changing gameTime between calls changes the time stamp of the
        // next line.
        c.gameSeconds = [this] { return gameTime; };
        return c;
    }
    testing_support::PublisherTestDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::filesystem::path file = dir.path() / "events.jsonl";
    double gameTime = 0;
};

// Compares the text itself, so key order and number format are part of the contract. The time is
// rounded: 2.25 is kept, but 10.0004 is written as 10.0. A placement that is not given appears as
// null, and missing properties as an empty object.
TEST_F(LocalPublisherSdkEvents, WritesOneExactLinePerCall) {
    {
        LocalPublisherSdk sdk(config());
        gameTime = 1.5;
        sdk.ShowInterstitial();
        gameTime = 2.25;
        sdk.GameFinished(true, 35.0f, "3");
        sdk.SetInterstitialConditions({45, 45, 1, -1});
        gameTime = 10.0004;
        sdk.ShowRewardedVideo([](bool) {}, "x3");
        sdk.GameStarted("4", {{"mode", "normal"}});
    }
    // Five entries: the two literals of setInterstitialConditions have no comma between them and
    // join into one line.
    const std::vector<std::string> expected{
        R"({"t":1.5,"call":"showInterstitial","args":{"hasCallback":false,"ignoreConditions":false,"placement":null}})",
        R"({"t":2.25,"call":"gameFinished","args":{"won":true,"score":35.0,"level":"3","properties":{}}})",
        R"({"t":2.25,"call":"setInterstitialConditions","args":{"delayBeforeFirstInterstitial":45.0,)"
        R"("delayBetweenInterstitials":45.0,"gamesBetweenInterstitials":1,"delayBetweenRewardedVideoAndInterstitial":-1.0}})",
        R"({"t":10.0,"call":"showRewardedVideo","args":{"hasCallback":true,"placement":"x3"}})",
        R"({"t":10.0,"call":"gameStarted","args":{"level":"4","properties":{"mode":"normal"}}})",
    };
    EXPECT_EQ(readLines(file), expected);
}

// The expected list follows the order of the calls. CloseOverlay and PlayerCohort leave no line,
// while the query IsRewardedVideoAvailable does. The file is read while the SDK is still alive, so
// lines must reach it as the calls are made.
TEST_F(LocalPublisherSdkEvents, EveryOperationHasItsCallName) {
    auto c = config();
    c.headless = false;  // keep dialogs open so each call stands alone
    LocalPublisherSdk sdk(c);
    sdk.ShowBanner();
    sdk.ShowInterstitial([] {}, true, "restart");
    sdk.CloseOverlay(false);
    sdk.ShowRewardedVideo([](bool) {});
    sdk.CloseOverlay(false);
    sdk.IsRewardedVideoAvailable();
    sdk.SetInterstitialConditions({});
    sdk.GameStarted("0");
    sdk.GameFinished(false, 2.5f, "0");
    sdk.RequestConsentApplies([](bool) {});
    sdk.ShowConsentBanner();
    sdk.ShowConsentSettings();
    sdk.ShowCrossPromotion();
    sdk.HideCrossPromotion();
    sdk.ShowAppRater();
    sdk.ShowCohortDebugMenu();
    sdk.PlayerCohort();  // a query, not written

    std::vector<std::string> names;
    for (const auto& line : readLines(file)) {
        auto json = nlohmann::json::parse(line);
        // Holds for calls without arguments too: they write an object, not null.
        ASSERT_TRUE(json["args"].is_object()) << line;
        names.push_back(json["call"]);
    }
    const std::vector<std::string> expected{
        "showBanner", "showInterstitial", "showRewardedVideo", "isRewardedVideoAvailable",
        "setInterstitialConditions", "gameStarted", "gameFinished", "requestConsentApplies",
        "showConsentBanner", "showConsentSettings", "showCrossPromotion", "hideCrossPromotion",
        "showAppRater", "showCohortDebugMenu"};
    EXPECT_EQ(names, expected);
}

TEST_F(LocalPublisherSdkEvents, UnwritableFileGivesOneErrorAndTheGameGoesOn) {
    LogCapture log;
    auto c = config();
    // The directory "missing" is never created, so opening the file fails.
    c.eventsFile = dir.path() / "missing" / "events.jsonl";
    LocalPublisherSdk sdk(c);
    bool completed = false;
    sdk.ShowInterstitial([&] { completed = true; });
    sdk.GameStarted("1");
    // Nothing ticks the SDK, so the completion came from within the call, despite the failed log.
    EXPECT_TRUE(completed);
    EXPECT_FALSE(sdk.EventsOk());
    int errors = 0;
    // Two calls were made, so a count of one shows that the error is not repeated for each line.
    for (const auto& line : log.lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace tp
