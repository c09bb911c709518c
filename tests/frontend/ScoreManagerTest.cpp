// Coins of a match: merges, the win payment per standing troop, the halved loss,
// the rewarded triple and the texts that show them.
#include <gtest/gtest.h>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FrontEndFixture.h"
#include "troops/Troop.h"

namespace tp::test {
namespace {

// Each test sets prices in `data` and the balance first, then drives the real screen in a fixed
// order: Load, EndMatch, Run past the payout, then clicks. LocalSideWithTroops must come before
// Load, because it only stores a hook for the scene build.
class Coins : public FrontEndFixture {
protected:
    // The local side with one lane holding `troops` standing troops. The side's own
    // set-up is off: only its lane list matters here.
    void LocalSideWithTroops(int troops) {
        // The hook runs later, when the scene is built, so `troops` is captured by value; a
        // reference to the parameter would be dead by then.
        afterBuild = [this, troops](Scene& s) {
            auto* side = s.CreateObject("Player_1")->AddComponent<Player>();
            side->IsLocalPlayer = true;
            side->setEnabled(false);
            auto* lane = s.CreateObject("Lane", side->transform())->AddComponent<Lane>();
            lane->setEnabled(false);
            side->allLanes.push_back(lane);
            for (int i = 0; i < troops; ++i) {
                auto* troop = s.CreateObject("Troop", lane->transform())->AddComponent<Troop>();
                troop->setEnabled(false);
                troop->transform()->setPosition(Vec3{0, float(i), 0});
                lane->allAddedTroops.push_back(troop);
            }
            gm->playerDict[1] = side;
        };
    }
    // An object already marked for destruction can still be in the scene's list, so it is left out
    // of the count.
    int FloatingTexts() {
        int n = 0;
        for (auto& go : scene().objects())
            if (go->name() == "PointsUp(Clone)" && !go->destroyPending()) ++n;
        return n;
    }
};

TEST_F(Coins, WinPaysEveryStandingTroopAndTheWinCoinAndARewardedTripleAddsTwiceMore) {
    data.unitCoinCount = 5;
    data.winningCoin = 20;
    LocalSideWithTroops(3);
    GameSettings::SetCurrentScore(100);
    Load(1);
    EndMatch(1);
    Run(0.55);
    EXPECT_EQ(FloatingTexts(), 3);
    // Three troops at 5 coins plus the win coin of 20 give 3 * 5 + 20 = 35, and the balance goes
    // from 100 to 135.
    EXPECT_EQ(fe.score->CurrentLevelScore, 35);
    EXPECT_EQ(GameSettings::CurrentScore(), 135);
    EXPECT_EQ(fe.score->CurrenLevelScoreText[0]->text, "+35");
    EXPECT_EQ(fe.score->AllScoreText[0]->text, "100") << "the balance text waits for the coin flight";

    fe.x3->Click();
    const PublisherCall* video = sdk.Last("showRewardedVideo");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->args.dump(), R"({"hasCallback":true,"placement":null})");
    // The match coins are already in the balance, so tripling adds only two more shares: 135 + 2 *
    // 35 = 205. The match text shows the whole triple, 3 * 35 = 105.
    EXPECT_EQ(GameSettings::CurrentScore(), 205);
    EXPECT_EQ(fe.score->CurrenLevelScoreText[0]->text, "+105");
    fe.x3->Click();  // another video does not triple again
    EXPECT_EQ(GameSettings::CurrentScore(), 205);
    // The rewarded path waits out both delays before the scene loads again; only then does the
    // balance text catch up with 205.
    Run(data.gameEndX3PressedDelay + data.gameEndPressedDelay + 0.1);
    EXPECT_EQ(scene().loadCount(), 2);
    EXPECT_EQ(fe.score->AllScoreText[0]->text, "205");
}

TEST_F(Coins, AVideoThatDoesNotRewardIsAPlainContinue) {
    data.winningCoin = 20;
    Load(1);
    EndMatch(1);
    Run(2.0);
    sdk.script().rewardedResult = false;
    fe.x3->Click();
    // No side was set up, so no troop pays and the win coin alone makes the 20. The refused video
    // leaves it untripled.
    EXPECT_EQ(GameSettings::CurrentScore(), 20);
    EXPECT_EQ(fe.score->CurrenLevelScoreText[0]->text, "+20");
    Run(data.gameEndPressedDelay + 0.1);
    EXPECT_EQ(scene().loadCount(), 2);
}

TEST_F(Coins, LossPaysHalfTheMergeCoinsRoundedDown) {
    struct Case { int merged; int paid; };
    for (const Case c : {Case{7, 3}, Case{1, 0}}) {
        SCOPED_TRACE(c.merged);
        // Set afresh for each case, so the second does not start from the 53 coins the first one
        // leaves.
        GameSettings::SetCurrentScore(50);
        Load(1);
        fe.score->CreatePointsUp(Vec3{1, 2, 0}, c.merged);
        EXPECT_EQ(FloatingTexts(), 1);
        EndMatch(0);
        Run(0.55);
        // Integer halves: 7 merge coins pay 3 and a single coin pays 0, which still shows as "+0".
        EXPECT_EQ(fe.score->CurrentLevelScore, c.paid);
        EXPECT_EQ(GameSettings::CurrentScore(), 50 + c.paid);
        EXPECT_EQ(fe.score->CurrenLevelScoreText[0]->text, "+" + std::to_string(c.paid));
    }
}

TEST_F(Coins, FloatingTextShowsTheAmountAndGoesByItself) {
    Load(1);
    fe.score->CreatePointsUp(Vec3{1, 2, 0}, 12);
    GameObject* label = scene().Find("PointsUp(Clone)");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponentInChildren<Text>()->text, "+12");
    EXPECT_EQ(fe.score->AllScoreText[0]->text, "0") << "merges do not refresh the texts";
    Run(1.3);
    EXPECT_EQ(FloatingTexts(), 0);
}

TEST_F(Coins, PlayResetsTheMatchCoins) {
    Load(1);
    // Planted by hand so that the zero below can only come from pressing play.
    fe.score->CurrentLevelScore = 9;
    fe.play->Click();
    Run(0.35);
    EXPECT_EQ(fe.score->CurrentLevelScore, 0);
}

}  // namespace
}  // namespace tp::test
