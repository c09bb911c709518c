// The rate-us card's rationing, played as histories of wins, requests and answers.
#include "platform/publisher/AppRaterPacing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/publisher/LocalPublisherSdk.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

// w: a win; +/-: a request that must / must not show the card; L, R: the answer
// "Later" or "Rate"; |: a new session from the saved history; y: a year passes.
void Play(const std::string& history) {
    AppRaterPacing pacing;
    int64_t now = 1'700'000'000;
    for (size_t i = 0; i < history.size(); ++i) {
        SCOPED_TRACE("at " + std::to_string(i) + " of " + history);
        switch (history[i]) {
            case 'w': pacing.OnWin(); break;
            case '+': EXPECT_TRUE(pacing.Grant(now)); break;
            case '-': EXPECT_FALSE(pacing.Grant(now)); break;
            case 'L': pacing.OnAnswer(AppRaterPacing::Answer::Later); break;
            case 'R': pacing.OnAnswer(AppRaterPacing::Answer::Rate); break;
            case '|': {
                const nlohmann::json saved = pacing.ToJson();
                pacing = AppRaterPacing{};
                pacing.FromJson(saved);
                break;
            }
            case 'y': now += AppRaterPacing::kYearSeconds; break;
            default: break;
        }
    }
}

TEST(AppRaterPacingTest, ShowsTheCardOnlyAsThePlatformsRationIt) {
    Play("w- w- w+");                            // not before the third win
    Play("www+ w- w- |w+");                      // once a session
    Play("www+L |w- |w- |w- |w- |w+");           // "Later" waits five more wins
    Play("www+R |wwwwww- |y wwwww- |-");         // never again after "Rate"
    Play("www+L |wwwww+L |wwwww+L |wwwww- y+");  // three in a year, then the year is over
}

TEST(AppRaterPacingTest, AHandEditedHistoryKeepsWhatItCanRead) {
    AppRaterPacing pacing;
    pacing.FromJson(nlohmann::json::parse(R"({"wins": "lots", "rated": 1, "laterAtWins": -7,
                                              "shownAt": [1, "x", 2, 3, 4, 5]})"));
    EXPECT_EQ(pacing.Wins(), 0);
    EXPECT_FALSE(pacing.Rated());
    EXPECT_EQ(pacing.ToJson()["shownAt"], nlohmann::json::parse("[3, 4, 5]"));
}

// The local SDK: the request after the third win is logged as shown, the card waits
// for the next screen, and the history outlives the session in the data directory.
TEST(AppRaterPacingTest, TheLocalSdkHoldsTheCardForTheNextScreenAndKeepsTheHistory) {
    testing_support::PublisherTestDir dir;
    LocalPublisherSdk::Config c;
    c.headless = false;
    c.dataDir = dir.path();
    c.eventsFile = dir.path() / "events.jsonl";
    c.wallSeconds = [] { return int64_t(1'700'000'000); };
    {
        LocalPublisherSdk sdk(c);
        for (int win = 1; win <= 3; ++win) {
            sdk.GameFinished(true, 0, std::to_string(win));
            sdk.ShowAppRater();
            EXPECT_FALSE(sdk.CurrentDialog());  // never over the result card
            sdk.OnNewScreen();
            EXPECT_EQ(sdk.CurrentDialog().has_value(), win == 3);
        }
        EXPECT_TRUE(sdk.RateApp());
        EXPECT_FALSE(sdk.CurrentDialog());
    }
    std::ifstream in(c.eventsFile);
    std::vector<bool> shown;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["call"] == "showAppRater") shown.push_back(j["args"]["shown"].get<bool>());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));

    LocalPublisherSdk next(c);  // a later session: rated, so never again
    EXPECT_EQ(next.RaterPacing().Wins(), 3);
    for (int i = 0; i < 10; ++i) next.GameFinished(true, 0, "9");
    next.ShowAppRater();
    next.OnNewScreen();
    EXPECT_FALSE(next.CurrentDialog());
}

// On the new screen the card waits for a dialog or an advertisement already up, and a
// dialog opened over it sends it back to wait, unanswered.
TEST(AppRaterPacingTest, TheCardTakesItsTurnAfterOtherDialogsAndAdvertisements) {
    LocalPublisherSdk::Config c;
    c.headless = false;
    c.consentApplies = true;
    LocalPublisherSdk sdk(c);
    const auto rater = [&] {
        const auto d = sdk.CurrentDialog();
        return d && d->kind == LocalPublisherSdk::DialogKind::AppRater;
    };
    for (int win = 0; win < AppRaterPacing::kFirstWin; ++win) sdk.GameFinished(true, 0, "1");
    sdk.ShowAppRater();
    sdk.ShowConsentBanner();  // the new screen's start asks for it first
    sdk.ShowInterstitial({}, true);
    sdk.OnNewScreen();
    sdk.Tick(0.1);
    EXPECT_FALSE(rater());
    sdk.CloseDialog();  // the consent banner
    sdk.Tick(0.1);
    EXPECT_FALSE(rater());  // the advertisement is still up
    sdk.CloseOverlay(false);
    sdk.Tick(0.1);
    ASSERT_TRUE(rater());

    sdk.ShowConsentSettings();  // over the card
    EXPECT_FALSE(rater());
    sdk.CloseDialog();
    sdk.Tick(0.1);
    EXPECT_TRUE(rater());
    EXPECT_EQ(sdk.RaterCardsOpened(), 1);
    EXPECT_EQ(sdk.RaterPacing().ToJson()["laterAtWins"], -1);  // not answered yet
    sdk.CloseDialog();  // "Later"
    EXPECT_EQ(sdk.RaterPacing().ToJson()["laterAtWins"], AppRaterPacing::kFirstWin);
}

}  // namespace
}  // namespace tp
