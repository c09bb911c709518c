// From the scene load to the start of a match: start sequence, play, matching,
// countdown, the first level's automatic start, the restart path, level progress
// and the haptics toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "frontend/HapticManager.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/fixtures/Language.h"
#include "tests/frontend/FrontEndFixture.h"

namespace tp::test {
namespace {

using Flow = FrontEndFixture;

TEST_F(Flow, StartSequenceTellsThePublisherInOrderAndShowsPrivacyOnlyWhereConsentApplies) {
    // In English: the level text is the game's "LEVEL " and the stored default name
    // is shown as this language's default name.
    ScopedLanguage english(Language::English);
    // Index 0 leaves out the cross promotion. The consent banner call is made in both cases, and
    // it is the privacy button that follows the publisher's answer.
    struct Case { int level; bool consent; std::vector<std::string> calls; };
    const Case cases[] = {
        {0, false, {"showBanner", "requestConsentApplies", "showConsentBanner"}},
        {1, true, {"showBanner", "requestConsentApplies", "showCrossPromotion", "showConsentBanner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Must come before Load, because the sequence under test begins with the load.
        sdk.Clear();
        sdk.script().consentApplies = c.consent;
        Load(c.level);
        Run(0.1);
        EXPECT_EQ(sdk.CallNames(), c.calls);
        EXPECT_EQ(sdk.Last("showBanner")->args["hasCallback"], false);
        EXPECT_EQ(fe.ui->GDPRButton->activeSelf(), c.consent);
        EXPECT_EQ(fe.ui->levelText->text, "LEVEL " + std::to_string(c.level + 1));
        EXPECT_FALSE(fe.nameField->gameObject()->activeSelf());
        // The name field is still hidden at 0.1 s and has to be up by 0.75 s.
        Run(0.65);
        EXPECT_TRUE(fe.nameField->gameObject()->activeSelf());
        EXPECT_EQ(fe.nameField->text(), "Player");
        // The shown default is a translation and must not be written back, or a later change of
        // language would find a typed-looking name in the store.
        EXPECT_EQ(GameSettings::CurrentPlayerName(), "玩家");
    }
    // Ending the edit on the shown default keeps the stored default; a typed name is kept.
    fe.nameField->onEndEdit("Player");
    EXPECT_EQ(GameSettings::CurrentPlayerName(), "玩家");
    fe.nameField->onEndEdit("Mei");
    EXPECT_EQ(GameSettings::CurrentPlayerName(), "Mei");
}

TEST_F(Flow, PlayStartsTheMatchAfterTheCountdownOrTheMatchingPresentation) {
    // Index 1 goes straight to the countdown: 0.3 s until the press takes effect plus 1.6 s makes
    // 1.9 s.
    struct Case { int level; double startsAt; bool matching; };
    // At level index 2 and on: 0.3 s to the names, 0.25 s to the plates, 3 slides
    // and a second of them, then the countdown's 1.6 s.
    const double matched = 0.3 + 0.25 + 3 * data.MathingAnimationHalftime + 1 + 1.6;
    for (const Case c : {Case{1, 1.9, false}, Case{2, matched, true}}) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        Run(0.5);
        // Forgets the start sequence's calls, so the lists below begin with the press.
        sdk.Clear();
        fe.play->Click();
        fe.play->Click();  // a quick second tap changes nothing
        // The first hide comes with the press itself. A second one and gameStarted follow 0.3 s
        // later, and each appears once although the button was pressed twice.
        EXPECT_EQ(sdk.CallNames(), std::vector<std::string>{"hideCrossPromotion"});

        Run(0.3);
        EXPECT_FALSE(fe.ui->HomeScreen->activeSelf());
        EXPECT_TRUE(fe.ui->ReadyToStartClicked);
        EXPECT_EQ(sdk.CallNames(), (std::vector<std::string>{"hideCrossPromotion", "hideCrossPromotion", "gameStarted"}));
        // The event carries the zero-based index, not the number on the home screen: index 1 is
        // sent as "1" while the player sees 2.
        EXPECT_EQ(sdk.Last("gameStarted")->args.dump(), R"({"level":")" + std::to_string(c.level) + R"(","properties":{}})");
        EXPECT_EQ(fe.ui->GameOpponentNameText[0]->text.empty(), false);

        Run(0.3);
        EXPECT_EQ(fe.ui->MatchingObject->activeSelf(), c.matching);
        const double rest = RunUntil([&] { return Running(); });
        // 0.6 s have already been stepped since the press, so they are added back. Waits end on
        // whole frames, hence the tolerance of one and a half.
        EXPECT_NEAR(0.6 + rest, c.startsAt, 1.5 * kFrame);
        EXPECT_FALSE(fe.ui->GamePlayScreen->activeSelf());
        EXPECT_EQ(sdk.Count("gameStarted"), 1);
        // The in-match object comes up a set delay after the match is running, so it is looked for
        // just past that delay.
        Run(fe.ui->GamePlayScreenObjectV15Delay + 0.05);
        EXPECT_TRUE(fe.ui->GamePlayScreenObjectV15->activeSelf());
        Run(1.6);
        EXPECT_FALSE(fe.ui->MatchingObject->activeSelf());
    }
}

TEST_F(Flow, TheSearchedListShowsEachNameOnceAndOnlyNamesOfTheLanguageShown) {
    // The fixture's data takes just the layout from the content, so the name lists have to be
    // copied in here.
    data.dummyNames = Content::CurrentOrDefault()->screens.dummyNames;
    for (Language shown : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(lang::Name(shown));
        ScopedLanguage language(shown);
        const std::vector<std::string>& pool = data.dummyNames.at(lang::Name(shown));
        // One match could avoid a repeated or foreign name by luck; twelve fresh loads per
        // language make such a slip far more likely to show.
        for (int match = 0; match < 12; ++match) {
            Load(2);
            fe.play->Click();
            // Just past the 0.3 s at which the names are filled in.
            Run(0.35);
            std::set<std::string> listed;
            for (Text* t : fe.ui->dummynamesText) {
                EXPECT_NE(std::find(pool.begin(), pool.end(), t->text), pool.end()) << t->text;
                // insert reports false in second when the name is already in the set, which is how
                // a duplicate is caught.
                EXPECT_TRUE(listed.insert(t->text).second) << t->text << " twice";
            }
            const std::string& opponent = fe.ui->GameOpponentNameText[0]->text;
            EXPECT_NE(std::find(pool.begin(), pool.end(), opponent), pool.end()) << opponent;
        }
    }
}

// The digits start about 0.4 s after the press and change every half second. Three of them end at
// 0.4 + 1.5 = 1.9 s, the moment a match without the matching presentation starts.
TEST_F(Flow, CountdownShowsThreeTwoOneForHalfASecondEach) {
    Load(1);
    fe.play->Click();
    Text* digit = fe.ui->cdown;
    // The countdown is shown and hidden through the digit's parent, so that object's active state
    // is the one to watch.
    GameObject* panel = digit->transform()->parent()->gameObject();
    Run(0.38);
    EXPECT_FALSE(panel->activeSelf());
    Run(0.05);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(digit->text, "3");
    Run(0.5);
    EXPECT_EQ(digit->text, "2");
    Run(0.5);
    EXPECT_EQ(digit->text, "1");
    Run(0.5);
    EXPECT_FALSE(panel->activeSelf());
}

// The automatic start skips the countdown and runs after 0.2 s. It still hides the cross
// promotion, but once instead of twice, and sends no gameStarted.
TEST_F(Flow, FirstLevelStartsByItselfWithoutAGameStartedEvent) {
    Load(0);
    Run(0.1);
    fe.ui->AutoPlay();
    EXPECT_TRUE(fe.ui->ReadyToStartClicked);
    const double t = RunUntil([&] { return Running(); });
    EXPECT_NEAR(t, 0.2, 1.5 * kFrame);
    EXPECT_FALSE(fe.ui->HomeScreen->activeSelf());
    EXPECT_FALSE(fe.ui->GamePlayScreen->activeSelf());
    EXPECT_EQ(sdk.Count("gameStarted"), 0);
    EXPECT_EQ(sdk.Count("hideCrossPromotion"), 1);
}

TEST_F(Flow, RestartReloadsOnTheInterstitialsCallbackStraightIntoANewMatch) {
    Load(1);
    fe.play->Click();
    RunUntil([&] { return Running(); });
    Run(fe.ui->GamePlayScreenObjectV15Delay + 0.05);
    // Keeps the ad open until CompletePending, which lets the test look at the time between the
    // request and its callback.
    sdk.script().holdAds = true;
    // The first press only asks; unanswered, the question goes away by itself.
    Text* label = fe.restart->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    const std::string plain = label->text;
    fe.restart->Click();
    EXPECT_FALSE(Globals::isRestart);
    EXPECT_NE(label->text, plain);
    Run(3.1);
    EXPECT_EQ(label->text, plain);
    EXPECT_EQ(sdk.Count("showInterstitial"), 0);
    EXPECT_EQ(GameManager::GameState(), GameState::RUNNING);
    // Asked and answered.
    fe.restart->Click();
    // This second press comes while the question is still showing, so it confirms. Pressed after
    // the label had gone back, it would ask again.
    fe.restart->Click();
    EXPECT_TRUE(Globals::isRestart);
    const PublisherCall* ad = sdk.Last("showInterstitial");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->args.dump(), R"({"hasCallback":true,"ignoreConditions":false,"placement":null})");
    Run(1.0);
    EXPECT_EQ(scene().loadCount(), 1);  // nothing happens until the ad is over

    // Completing the ad runs the callback that asks for the reload. The record is cleared
    // afterwards so that it holds the new scene's calls alone.
    sdk.CompletePending();
    sdk.Clear();
    Run(kFrame);
    ASSERT_EQ(scene().loadCount(), 2);
    // The new scene has taken the flag back, so a later ordinary load will not start a match by
    // itself.
    EXPECT_FALSE(Globals::isRestart);
    // Just past the 0.3 s a press needs to take effect, here counted from the reload because the
    // press is automatic.
    Run(0.31);
    EXPECT_FALSE(fe.ui->HomeScreen->activeSelf());
    EXPECT_EQ(sdk.Count("gameStarted"), 1);
    // The start sequence's cross promotion is taken away again by the automatic press.
    EXPECT_EQ(sdk.CallNames().back(), "gameStarted");
    EXPECT_EQ(sdk.Count("hideCrossPromotion"), 2);
    EXPECT_NEAR(0.31 + RunUntil([&] { return Running(); }), 1.9, 2 * kFrame);
}

TEST_F(Flow, LevelProgressShowsTheDotsOfTheLevelsBlockOfFive) {
    // Dots are the place in the block, level % 5 + 1, and labels start at the block's first
    // number. Index 7 gives 7 % 5 + 1 = 3 dots and labels from 6; index 14 fills all five,
    // labelled 11 to 15.
    struct Case { int level; int dots; int firstLabel; };
    // One load serves every case, since the display is refreshed directly with the index given and
    // not from the stored level.
    Load(1);
    for (const Case c : {Case{7, 3, 6}, Case{5, 1, 6}, Case{0, 1, 1}, Case{14, 5, 11}}) {
        SCOPED_TRACE(c.level);
        fe.ui->UpdateTheGamePlayUI(c.level);
        ASSERT_EQ(fe.ui->feeledObjects.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(fe.ui->feeledObjects[i]->enabled(), i < c.dots) << i;
            EXPECT_EQ(fe.ui->feelleveltext[i]->text, std::to_string(c.firstLabel + i));
        }
    }
}

// The stored value runs against its name: 0 means on and 1 means off. A fresh store counts as off,
// so the first press writes 0 and the next one 1.
TEST_F(Flow, HapticsToggleStartsOffOnAFreshInstallAndOnePressTurnsPulsesOn) {
    Load(1);
    EXPECT_EQ(fe.ui->HapticImg->sprite, fe.ui->HapticOffSprite);
    fe.haptics->LightHapticCalled();
    EXPECT_TRUE(haptics.Pulses().empty());

    fe.settings->Click();
    fe.haptic->Click();
    EXPECT_EQ(GameSettings::IsHapticOn(), 0);
    EXPECT_EQ(fe.ui->HapticImg->sprite, fe.ui->HapticOnSprite);
    fe.haptics->LightHapticCalled();
    EXPECT_EQ(haptics.Count(HapticPulse::LightImpact), 1);

    Load(1);  // the look follows the stored value at the next load
    EXPECT_EQ(fe.ui->HapticImg->sprite, fe.ui->HapticOnSprite);
    fe.settings->Click();
    fe.haptic->Click();
    EXPECT_EQ(GameSettings::IsHapticOn(), 1);
    EXPECT_EQ(fe.ui->HapticImg->sprite, fe.ui->HapticOffSprite);
}

TEST_F(Flow, TheNameTypedIsStoredAndShownOnThePlayersPlate) {
    Load(1);
    // Long enough for the name field to have appeared, which takes more than 0.1 s and less than
    // 0.75 s after the load.
    Run(0.8);
    fe.nameField->setText("阿海");
    fe.nameField->DeactivateInputField();
    fe.nameField->onEndEdit.Raise(fe.nameField->text());
    EXPECT_EQ(GameSettings::CurrentPlayerName(), "阿海");
    fe.play->Click();
    Run(0.35);
    EXPECT_EQ(fe.ui->GameplayerNametext[0]->text, "阿海");
}

TEST_F(Flow, SpinWheelTurnsWhileChargedAndNeverAfterTheMatch) {
    Load(1);
    fe.ui->StartSpinWheel();
    EXPECT_TRUE(fe.ui->IsSpinWheelOn());
    fe.ui->OffSpinWheel();
    // Off stops the wheel's animation; it is the separate Disable call that is checked to end the
    // on state.
    EXPECT_FALSE(fe.ui->spinwheel->GetComponent<Animator>()->enabled());
    fe.ui->DisableSpinWheel();
    EXPECT_FALSE(fe.ui->IsSpinWheelOn());
    EndMatch(0);
    // No frame runs after the match ends, so the refusal has to follow from the game being over at
    // once and not from a later update.
    fe.ui->StartSpinWheel();
    EXPECT_FALSE(fe.ui->IsSpinWheelOn());
}

}  // namespace
}  // namespace tp::test
