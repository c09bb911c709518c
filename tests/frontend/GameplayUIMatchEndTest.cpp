// From the end of a match to the next scene: streak, level, the finished game,
// the result screens, continue and its interstitial rule, triple coins, the coin
// flight and the reload.
#include <gtest/gtest.h>

#include "content/Strings.h"
#include "core/GameSounds.h"
#include "platform/audio/RecordingAudio.h"

#include <climits>

#include "platform/render/Animator.h"
#include "platform/runtime/Ports.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FrontEndFixture.h"

namespace tp::test {
namespace {

using MatchEnd = FrontEndFixture;

// The streak counts in one direction at a time: a loss after 3 wins gives -1, and a win after -2
// gives 1. The level index rises on a win and stays put on a loss, so index 2 becomes 3 or remains
// 2.
TEST_F(MatchEnd, StreakLevelAndFinishedGameAreWrittenHalfASecondAfterTheEnd) {
    struct Case { int streak; int winner; int level; int streakAfter; int levelAfter; };
    const Case cases[] = {
        {3, 0, 2, -1, 2},
        {-2, 1, 2, 1, 3},
        {0, 1, 0, 1, 1},
        {0, 0, 1, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "streak " << c.streak << " winner " << c.winner);
        // The settings store outlives the scene, so the streak the previous case left behind has
        // to be overwritten before the next scene loads.
        GameSettings::SetWinningStreak(c.streak);
        Load(c.level);
        if (c.level > 0) fe.play->Click();
        else fe.ui->AutoPlay();
        RunUntil([&] { return Running(); });
        fe.score->CreatePointsUp(Vec3{}, 7);
        // Drops the calls made by the load and the start, so the counts below cover the end of the
        // match alone.
        sdk.Clear();

        EndMatch(c.winner);
        EndMatch(c.winner);  // a second hit on the fallen side settles nothing twice
        // 0.45 s and then 0.1 s bracket the half second between the winner call and the
        // settlement: nothing is written after 27 frames, everything after 33.
        Run(0.45);
        EXPECT_EQ(GameSettings::WinningStreak(), c.streak);
        Run(0.1);
        EXPECT_EQ(GameSettings::WinningStreak(), c.streakAfter);
        EXPECT_EQ(GameSettings::CurrentLevel(), c.levelAfter);
        EXPECT_EQ(fe.ui->WinnerScreen->activeSelf(), c.winner == 1);
        EXPECT_EQ(fe.ui->LoseScreen->activeSelf(), c.winner == 0);
        ASSERT_EQ(sdk.Count("gameFinished"), 1);
        // The score is the merges' coins: before the win payment, after the loss halving.
        const std::string won = c.winner == 1 ? "true" : "false";
        // Seven merge coins are reported whole on a win. A loss halves them in integers, so 7
        // becomes 3 and the event says 3.0.
        const std::string score = c.winner == 1 ? "7.0" : "3.0";
        // The level sent is the index after settlement, so a win at index 2 reports "3". The level
        // must therefore be raised before the event goes out.
        EXPECT_EQ(sdk.Last("gameFinished")->args.dump(),
                  R"({"won":)" + won + R"(,"score":)" + score + R"(,"level":")" + std::to_string(c.levelAfter) +
                      R"(","properties":{}})");
        EXPECT_EQ(sdk.Count("showAppRater"), c.winner == 1 ? 1 : 0);
        EXPECT_EQ(fe.ui->WinText->text, c.winner == 1 && c.level == 0 ? "干的不错！" : Tr("matchend.win.WinText"));
        // The result screen and the GameOverScreen come in two steps: the first is up at 0.55 s,
        // the second is still hidden then and is up by 1.55 s.
        EXPECT_FALSE(fe.ui->GameOverScreen->activeSelf());
        Run(1.0);
        EXPECT_TRUE(fe.ui->GameOverScreen->activeSelf());
    }
}

// A save may hold anything: balances, streaks and levels at the int limits stop there.
TEST_F(MatchEnd, StoredValuesAtTheIntLimitsStopThereInsteadOfWrapping) {
    // Each row pushes a value to its edge: a win at a streak of INT_MAX and a loss at INT_MIN both
    // stay there. In the third row a negative level still rises by one, -5 to -4, and the balance
    // grows by 7 merge coins and the win payment of 25.
    struct Case { int streak; int winner; int level; int coins; int streakAfter; int levelAfter; int coinsAfter; };
    const Case cases[] = {
        {INT_MAX, 1, INT_MAX, INT_MAX - 3, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, 0, INT_MAX - 1, INT_MAX, INT_MIN, INT_MAX - 1, INT_MAX},
        {INT_MIN, 1, -5, INT_MIN, 1, -4, INT_MIN + 7 + 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "streak " << c.streak << " level " << c.level);
        GameSettings::SetWinningStreak(c.streak);
        GameSettings::SetCurrentScore(c.coins);
        Load(c.level);
        fe.play->Click();
        RunUntil([&] { return Running(); });
        // The match total must stop at INT_MAX too, so one more coin on a full total changes
        // nothing.
        fe.score->CreatePointsUp(Vec3{}, INT_MAX);
        fe.score->CreatePointsUp(Vec3{}, 1);
        EXPECT_EQ(fe.score->CurrentLevelScore, INT_MAX);
        // Set back to a small total so the expected balances can be worked out: INT_MAX - 3 plus 7
        // plus 25 stops at INT_MAX. It also shows that the payment is taken from this total at the
        // end, not added to the balance at each merge.
        fe.score->CurrentLevelScore = 7;
        EndMatch(c.winner);
        Run(0.6);
        EXPECT_EQ(GameSettings::WinningStreak(), c.streakAfter);
        EXPECT_EQ(GameSettings::CurrentLevel(), c.levelAfter);
        // The balance is compared for wins alone; coinsAfter in the losing row is not read.
        if (c.winner == 1) {
            fe.noThanks->Click();
            Run(5);
            EXPECT_EQ(GameSettings::CurrentScore(), c.coinsAfter);
        }
    }
}

// The match is ended straight from the home screen without a play press, and the end sequence
// still runs. The tripling offer comes with the win screen, while the way to decline it waits
// another NothanksX3Time.
TEST_F(MatchEnd, NoThanksAppearsAfterItsDelayOnTheWinScreen) {
    Load(1);
    EndMatch(1);
    Run(0.55);
    EXPECT_TRUE(fe.ui->X3Button->activeSelf());
    EXPECT_FALSE(fe.ui->NothanksX3Button->activeSelf());
    Run(fe.ui->NothanksX3Time);
    EXPECT_TRUE(fe.ui->NothanksX3Button->activeSelf());
}

// Level index 2 lost gives no ad, index 3 lost gives one per press, and a win gives none even at
// index 5. Both the result and the level have to qualify.
TEST_F(MatchEnd, ContinueAsksForAnInterstitialOnlyOnTheLoseScreenFromLevelIndexThree) {
    struct Case { int level; int winner; int interstitialsAfterTwoPresses; };
    for (const Case c : {Case{2, 0, 0}, Case{3, 0, 2}, Case{3, 1, 0}, Case{5, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " winner " << c.winner);
        sdk.Clear();
        Load(c.level);
        EndMatch(c.winner);
        // Half a second to the result screen, then the delay of the decline button, plus a margin,
        // so that either button is due when it is pressed.
        Run(0.5 + data.NothanksX3Time + 0.1);
        Button* button = c.winner == 1 ? fe.noThanks : fe.loseContinue;
        button->Click();
        button->Click();
        EXPECT_EQ(sdk.Count("showInterstitial"), c.interstitialsAfterTwoPresses);
        if (c.interstitialsAfterTwoPresses) {
            // Without a callback the continue path does not depend on the ad being closed, unlike
            // the restart path, which reloads from the callback.
            EXPECT_EQ(sdk.Last("showInterstitial")->args["hasCallback"], false);
        }
    }
}

TEST_F(MatchEnd, ContinueReloadsIntoTheHomeScreenAtTheRaisedLevel) {
    Load(0);
    fe.ui->AutoPlay();
    RunUntil([&] { return Running(); });
    fe.score->CreatePointsUp(Vec3{}, 10);
    EndMatch(1);
    Run(0.5 + data.NothanksX3Time + 0.1);
    const int balance = GameSettings::CurrentScore();
    // The store starts empty, so the balance is just the 10 merge coins plus the win payment. It
    // is already stored before the button is pressed.
    EXPECT_EQ(balance, 10 + data.winningCoin);
    fe.noThanks->Click();
    // The two extra frames leave room for the delay to run out and for the requested reload to be
    // carried out.
    Run(data.gameEndPressedDelay + 2 * kFrame);
    // Stops the test if there was no reload. The scene builder refills fe and gm on a reload, so
    // the checks below look at the new scene's objects.
    ASSERT_EQ(scene().loadCount(), 2);
    EXPECT_EQ(GameSettings::CurrentLevel(), 1);
    EXPECT_EQ(fe.ui->levelText->text, Tr("game.LevelPrefix") + "2");
    EXPECT_TRUE(fe.ui->HomeScreen->activeSelf());
    EXPECT_TRUE(fe.ui->PlayButton->activeSelf());
    Run(1.0);
    EXPECT_FALSE(Running());  // waits for the play button
    EXPECT_EQ(fe.score->AllScoreText[0]->text, std::to_string(balance));
}

// The match tune stops at the end; the sting rings alone, then the home tune plays
// under the result card and on into the home screen after the reload.
TEST_F(MatchEnd, TheStingRingsAloneThenTheHomeTunePlaysUnderTheResultAndOnHome) {
    struct Case { int winner; GameSound sting, other; };
    for (const Case c : {Case{1, GameSound::Victory, GameSound::Defeat}, Case{0, GameSound::Defeat, GameSound::Victory}}) {
        SCOPED_TRACE(c.winner);
        // A new recorder for each case keeps the first case's sting out of the second case's
        // counts.
        ScopedRecordingAudio audio;
        Load(3);
        fe.play->Click();
        RunUntil([&] { return Running(); });
        EXPECT_EQ(audio->music(), GameSounds::Name(GameMusic::Match));
        EndMatch(c.winner);
        Run(kFrame);
        EXPECT_EQ(audio->music(), "");
        Run(0.5);
        EXPECT_EQ(audio->Count(GameSounds::Name(c.sting)), 1);
        EXPECT_EQ(audio->Count(GameSounds::Name(c.other)), 0);
        // The wait for the home tune is counted from the sting, about half a second after the end.
        // The two checks sit roughly 0.1 s before and after that moment.
        Run(data.homeMusicAfterSting - 0.1);
        EXPECT_EQ(audio->music(), "");  // the sting alone
        Run(0.2);
        EXPECT_EQ(audio->music(), GameSounds::Name(GameMusic::Home));
        EXPECT_TRUE((c.winner ? fe.ui->WinnerScreen : fe.ui->LoseScreen)->activeInHierarchy());
        // Reloads directly instead of through the continue button, so the music is checked apart
        // from the coin flight and its delay.
        scene().RequestReload();
        Run(0.5);
        EXPECT_TRUE(fe.ui->HomeScreen->activeInHierarchy());
        EXPECT_EQ(audio->music(), GameSounds::Name(GameMusic::Home));
    }
}

// Both cases are losses, so the merge coins are halved first: 1 becomes 0 and there is nothing to
// fly, 7 becomes 3 and the flight plays.
TEST_F(MatchEnd, CoinFlightPlaysOnlyWhenTheMatchPaidCoins) {
    struct Case { int mergeCoins; bool flies; };
    // Zero is the stored value for haptics on. Without it the flight would give no pulses to
    // count.
    GameSettings::SetIsHapticOn(0);
    for (const Case c : {Case{1, false}, Case{7, true}}) {
        SCOPED_TRACE(c.mergeCoins);
        haptics.Clear();
        Load(1);
        fe.score->CreatePointsUp(Vec3{}, c.mergeCoins);
        EndMatch(0);
        Run(2.0);
        fe.loseContinue->Click();
        if (!c.flies) {
            Run(kFrame);
            EXPECT_EQ(scene().loadCount(), 2) << "no wait for a flight that does not happen";
            continue;
        }
        // Stops 0.1 s short of the reload: the flight state is still current and the counter
        // already shows the stored balance. The next 0.2 s crosses the delay.
        Run(data.gameEndPressedDelay - 0.1);
        EXPECT_EQ(fe.ui->coinAnimator->GetCurrentStateName(), "Fly");
        EXPECT_GT(haptics.Count(HapticPulse::LightImpact), 0);
        EXPECT_EQ(fe.score->AllScoreText[0]->text, std::to_string(GameSettings::CurrentScore()));
        Run(0.2);
        EXPECT_EQ(scene().loadCount(), 2);
    }
}

TEST_F(MatchEnd, ASecondPressStartsNoSecondPlayAgainSequence) {
    data.gameEndPressedDelay = 5;  // long enough to watch one whole flight
    GameSettings::SetIsHapticOn(0);
    Load(1);
    fe.score->CreatePointsUp(Vec3{}, 8);
    EndMatch(0);
    Run(2.0);
    fe.loseContinue->Click();
    // The flight's pulses all fall within these two seconds, so a count that stays the same after
    // the second press means no second flight.
    Run(2.0);
    const int oneFlight = haptics.Count(HapticPulse::LightImpact);
    EXPECT_GT(oneFlight, 0);
    fe.loseContinue->Click();
    Run(2.0);
    EXPECT_EQ(haptics.Count(HapticPulse::LightImpact), oneFlight);
    EXPECT_EQ(scene().loadCount(), 1);
    // Now 5.1 s after the first press. A delay restarted by the second press would not end until 7
    // s, so a reload here shows the first sequence kept its own time.
    Run(1.1);
    EXPECT_EQ(scene().loadCount(), 2);
}

TEST_F(MatchEnd, RewardScreenFollowsTheCoinsWhenARewardIsStillLockedAndItsOkGivesAnInterstitial) {
    authoredRewards = true;
    Load(2);
    EndMatch(1);  // index 2 becomes 3
    Run(0.5 + data.NothanksX3Time + 0.1);
    fe.noThanks->Click();
    Run(data.gameEndPressedDelay + 0.1);
    // The delay has passed without a reload: the reward screen holds it back until its button is
    // pressed.
    EXPECT_EQ(scene().loadCount(), 1);
    EXPECT_TRUE(fe.ui->RewardUIScreen->activeSelf());
    EXPECT_FALSE(fe.ui->GameOverScreen->activeSelf());
    sdk.Clear();
    fe.rewardOk->Click();
    // Checked before another frame runs, so the black screen and the ad request must both happen
    // inside the click itself. The reload follows one frame later without waiting for the ad.
    EXPECT_TRUE(fe.ui->blackScreen->activeSelf());
    EXPECT_EQ(sdk.CallNames(), std::vector<std::string>{"showInterstitial"});
    Run(kFrame);
    EXPECT_EQ(scene().loadCount(), 2);
    RewardInfo saved;
    ASSERT_EQ(saved.FromJson(GameSettings::RewardInfo()), RewardInfo::Read::Done);
    EXPECT_FLOAT_EQ(saved.allRewards.at(1).Progress, 0.2f) << "the first locked set gained a fifth";
}

TEST_F(MatchEnd, NoRewardScreenWhenEveryBarIsFull) {
    // Full bars left locked (the game stopped while they filled) count as unlocked.
    authoredRewards = true;
    RewardInfo all;
    // Takes the IDs from the shipped list so that the saved entries match the rewards the manager
    // is given.
    for (const auto& r : Content::CurrentOrDefault()->normalLevels->allRewardDatas.allRewards)
        all.allRewards.push_back({r.ID, 1, false, false});
    // Stored before Load, so the new scene starts out with these bars.
    GameSettings::SetRewardInfo(all.ToJson());
    Load(3);
    EndMatch(1);
    Run(0.5 + data.NothanksX3Time + 0.1);
    fe.noThanks->Click();
    Run(data.gameEndPressedDelay + 0.1);
    EXPECT_FALSE(fe.ui->RewardUIScreen->activeSelf());
    // At this same moment the test above is still on its reward screen; with nothing left to gain,
    // the reload comes straight after the coins.
    EXPECT_EQ(scene().loadCount(), 2);
}

}  // namespace
}  // namespace tp::test
