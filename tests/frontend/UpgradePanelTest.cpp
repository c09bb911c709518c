// The home screen's power upgrades: prices and levels as they are bought, the exact
// balance, the rewarded video once per size per visit, the locked look and the
// two-button layout of the first levels. Prices come from the authored table.
#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <array>
#include <string>

#include "content/Content.h"
#include "core/LevelData.h"
#include "match/LevelManager_Game.h"
#include "frontend/HapticManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/UpgradeLevels.h"
#include "deployment/TroopQueueItem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Log.h"
#include "tests/fixtures/QueueWorld.h"
#include "tests/frontend/FrontEndFixture.h"
#include "troops/Troop.h"

namespace tp::test {
namespace {

// Sizes are indices throughout: 0 small, 1 medium, 2 large. The helpers index plain arrays with
// them, so a size must stay within 0..2. Levels and balance live in the settings and survive Home,
// while the looks and the used-video flags belong to one visit.
struct UpgradePanelTest : FrontEndFixture {
    // The scene's LevelManager_Game gets this same table, so the prices the tests expect and those
    // the panel charges have one source.
    std::shared_ptr<const LevelData> table = Content::CurrentOrDefault()->normalLevels;

    UpgradePanelTest() {
        data = Content::CurrentOrDefault()->screens;
        afterBuild = [this](Scene& s) {
            s.CreateObject("LevelManager_Game")->AddComponent<LevelManager_Game>()->normalLevelData = table;
        };
        // Zero is the value under which pulses play: the purchase test sets it and then expects a
        // LightImpact.
        GameplayUI::setIsHapticOn(0);
    }

    /// A fresh load of the home screen at this level index with this balance.
    void Home(int level, int coins) {
        // The balance goes in before the load, so the panel's first look is already worked out
        // from it.
        ScoreManager::SetCurrentScore(coins);
        Load(level);
        Run(0.1);
    }
    GameplayUI& ui() { return *fe.ui; }
    float Cost(int size) const {
        const float c[] = {table->upgradeCost_S, table->upgradeCost_M, table->upgradeCOst_L};
        return c[size];
    }
    int Level(int size) const {
        return size == 0 ? GameplayUI::GetCurrentLevel_S() : size == 1 ? GameplayUI::GetCurrentLevel_M()
                                                                        : GameplayUI::GetCurrentLevel_L();
    }
    std::string LevelText(int size) {
        Text* t[] = {ui().S_UpgradeLvlText, ui().M_UpgradeLvlText, ui().L_UpgradeLvlText};
        return t[size]->text;
    }
    std::string PriceText(int size) {
        Text* t[] = {ui().S_UpgradeAmountText, ui().M_UpgradeAmountText, ui().L_UpgradeAmountText};
        return t[size]->text;
    }
    // Goes through the button as a player would. Tests that must reach the handler whatever the
    // button's state call SUpgradeClicked or MUpgradeClicked directly.
    void Click(int size) { fe.upgrades.buttons[size_t(size)]->Click(); }

    // The three looks of a control: live, too-expensive marker, locked.
    struct Look { bool live, marker, locked; bool operator==(const Look&) const = default; };
    // The marker is on in both the video and the locked look, so the three flags are compared
    // together; the marker alone would not tell the two apart.
    Look LookOf(int size) {
        return {ui().UpgradeObject[size_t(size)]->activeSelf(), ui().LockedObject[size_t(size)]->activeSelf(),
                ui().LockedImageObject[size_t(size)]->activeSelf()};
    }
    static constexpr Look kAffordable{true, false, false};
    static constexpr Look kVideo{true, true, false};
    static constexpr Look kLocked{false, true, true};
};

TEST_F(UpgradePanelTest, EachPurchaseRaisesTheLevelChargesThePriceAndPricesTheNextLevel) {
    for (int size = 0; size < 3; ++size) {
        SCOPED_TRACE(size);
        // Puts the size back to level 1 after the previous round's purchases. It wipes the haptic
        // setting too, which is why that is written again.
        store.DeleteAll();
        GameplayUI::setIsHapticOn(0);
        // The price at level n is the table cost times n + 1. With a cost of 10 the prices would
        // be 20, 30 and 40, the opening balance 50, and the purchases would leave 30 and then 0.
        const int p1 = int(Cost(size) * 2), p2 = int(Cost(size) * 3), p3 = int(Cost(size) * 4);
        Home(2, p1 + p2);  // exactly enough for two
        EXPECT_EQ(LevelText(size), "等级1");
        EXPECT_EQ(PriceText(size), std::to_string(p1));
        EXPECT_EQ(LookOf(size), kAffordable);

        // Drops earlier pulses so that the list below holds this one purchase's pulse and nothing
        // else.
        haptics.Clear();
        Click(size);
        EXPECT_EQ(Level(size), 2);
        EXPECT_EQ(LevelText(size), "等级2");
        EXPECT_EQ(PriceText(size), std::to_string(p2));
        EXPECT_EQ(ScoreManager::CurrentScore(), p2);
        EXPECT_EQ(fe.score->AllScoreText[0]->text, std::to_string(p2));  // shown at once
        EXPECT_EQ(haptics.Pulses(), std::vector<HapticPulse>{HapticPulse::LightImpact});
        GameObject* effect = scene().Find("UpgradeEffect(Clone)");
        ASSERT_NE(effect, nullptr);
        EXPECT_LT(Distance(effect->transform()->position(),
                           gm->UpgradeEffectPosition[size_t(size)]->transform()->position() + gm->UpgradeEffectOffset),
                  1e-4f);

        Click(size);  // the balance is exactly the price
        EXPECT_EQ(Level(size), 3);
        EXPECT_EQ(LevelText(size), "等级3");
        EXPECT_EQ(PriceText(size), std::to_string(p3));
        EXPECT_EQ(ScoreManager::CurrentScore(), 0);
        // With 0 coins left the third price is out of reach, so the control turns to the video
        // offer. Both purchases were paid in coins, hence no video was shown.
        EXPECT_EQ(LookOf(size), kVideo);
        EXPECT_EQ(sdk.Count("showRewardedVideo"), 0);

        Home(2, 0);  // the next visit reads the same levels back
        EXPECT_EQ(LevelText(size), "等级3");
        EXPECT_EQ(PriceText(size), std::to_string(p3));
    }
}

TEST_F(UpgradePanelTest, TheLevelKeepsStepWithThePurchasesOverALongCareer) {
    Home(2, 0);
    // The level is worked out from a stored float multiplier, where rounding over many steps could
    // put it off by one. Each round is therefore checked: after n increases from level 1 all three
    // sizes must read n + 1.
    for (int n = 1; n <= 200; ++n) {
        gm->IncreaseSmallPower();
        gm->IncreaseMediumPower();
        gm->IncreaseLargePower();
        ASSERT_EQ((std::array{Level(0), Level(1), Level(2)}), (std::array{n + 1, n + 1, n + 1})) << n;
    }
}

// A stored multiplier no purchase could make is brought into reach when the table is
// known, with one line: the panel shows a real level and price, and buying moves it.
TEST_F(UpgradePanelTest, ADamagedSaveIsBroughtIntoReachWithOneLineAndAPurchaseMovesItAgain) {
    const int top = UpgradeLevels::MaxLevel(table->upgradeValue_S, table->upgradeCost_S);
    ASSERT_GT(top, 1000);
    struct Case { float multiplier; int level; };
    const Case cases[] = {{3.4e38f, top}, {1e20f, top}, {1e30f, top}, {-3.4e38f, 1}, {-1e30f, 1}, {-0.05f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        store.DeleteAll();
        GameplayUI::setIsHapticOn(0);
        GameSettings::SetPowerMultiplier(TroopType::Small, c.multiplier);
        LogCapture log;
        Home(2, INT_MAX);
        int lines = 0;
        for (const auto& l : log.lines()) lines += l.text.find("Prefs_Power_Small_Multiplier") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(Level(0), c.level);
        EXPECT_EQ(LevelText(0), "等级" + std::to_string(c.level));
        const int price = int(Cost(0) * float(c.level + 1));
        EXPECT_EQ(PriceText(0), std::to_string(price));
        Click(0);
        EXPECT_EQ(Level(0), c.level + 1) << "the purchase moves the level";
        EXPECT_EQ(ScoreManager::CurrentScore(), INT_MAX - price);
        // (A purchase past the top goes back to the top at the next start: the top is
        // a hundred thousand purchases, never reached in play.)
        Home(2, 0);
        EXPECT_EQ(Level(0), std::min(c.level + 1, top));
    }
    // A save within reach is left alone, without a word.
    store.DeleteAll();
    GameSettings::SetPowerMultiplier(TroopType::Medium, table->upgradeValue_M * 7);
    LogCapture log;
    Home(2, 0);
    EXPECT_EQ(Level(1), 8);
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("Multiplier"), std::string::npos) << l.text;
}

TEST_F(UpgradePanelTest, ShortOfCoinsAVideoGivesOneFreeLevelPerSizeUntilTheNextVisit) {
    Home(2, 0);
    EXPECT_EQ(LookOf(0), kVideo);
    // Loading already asked about availability; clearing here leaves only the calls caused by the
    // click.
    sdk.Clear();
    Click(0);
    // One video, then a refresh that asks once per size, since with 0 coins none of the three is
    // affordable.
    ASSERT_EQ(sdk.CallNames(), (std::vector<std::string>{"showRewardedVideo", "isRewardedVideoAvailable",
                                                         "isRewardedVideoAvailable", "isRewardedVideoAvailable"}));
    EXPECT_EQ(sdk.Calls()[0].args["hasCallback"], true);
    EXPECT_EQ(Level(0), 2);
    EXPECT_EQ(LevelText(0), "等级2");
    EXPECT_EQ(ScoreManager::CurrentScore(), 0);
    EXPECT_TRUE(ui().SupgradeRewardUse);
    // The free level is used up for small alone; medium keeps its own offer.
    EXPECT_EQ(LookOf(0), kLocked);
    EXPECT_EQ(LookOf(1), kVideo);

    sdk.Clear();
    // Calls the handler directly, so the refusal is shown to come from the handler and not just
    // from a hidden button.
    ui().SUpgradeClicked();  // the locked look does nothing
    EXPECT_EQ(sdk.Count("showRewardedVideo"), 0);
    EXPECT_EQ(Level(0), 2);

    sdk.script().rewardedResult = false;  // a video that does not reward changes nothing
    Click(1);
    EXPECT_EQ(Level(1), 1);
    EXPECT_FALSE(ui().MupgradeRewardUse);
    EXPECT_EQ(LookOf(1), kVideo);

    // The used flag ends with the visit, but the level won by video is kept.
    Home(2, 0);  // a new visit offers the video again
    EXPECT_FALSE(ui().SupgradeRewardUse);
    EXPECT_EQ(LookOf(0), kVideo);
    EXPECT_EQ(Level(0), 2);
}

TEST_F(UpgradePanelTest, AvailabilityIsAskedForEachUnaffordableSizeAndNoVideoLocksAtOnce) {
    sdk.script().rewardedAvailable = false;
    Home(2, int(Cost(0) * 2));  // small only
    // The balance is exactly small's price, so only medium and large need to ask.
    EXPECT_EQ(sdk.Count("isRewardedVideoAvailable"), 2);
    EXPECT_EQ(LookOf(0), kAffordable);
    EXPECT_EQ(LookOf(1), kLocked);
    EXPECT_EQ(LookOf(2), kLocked);

    ui().MUpgradeClicked();
    EXPECT_EQ(sdk.Count("showRewardedVideo"), 0);
    EXPECT_EQ(Level(1), 1);

    Click(0);  // now nothing is affordable: each size asks again
    // Two asks from the load plus three after small's purchase empties the balance; the refused
    // medium click in between added none.
    EXPECT_EQ(sdk.Count("isRewardedVideoAvailable"), 5);
    EXPECT_EQ(LookOf(0), kLocked);
}

TEST_F(UpgradePanelTest, TheFirstTwoLevelsOfferTwoUpgradesLaidOutForTwo) {
    Home(2, 0);
    // Reference positions are taken from the three-button layout of level 2. Each Home below
    // builds the screen anew, so the shifts are measured from these and do not add up from one
    // level to the next.
    const Vec3 holderAt = ui().UpgradeModelParent->transform()->position();
    auto plate = [&](const char* path) {
        return ui().UpgradeModelParent->transform()->Find(path)->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
    };
    const Vec2 plateS = plate("Small/Canvas/Lvl_S"), plateM = plate("Med/Canvas/Lvl_M");
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Home(level, 0);
        // Level indices 0 and 1 get the two-button layout; index 2 is the first with large.
        const bool two = level < 2;
        Transform* models = ui().UpgradeModelParent->transform();
        EXPECT_EQ(ui().upgradeUIObjects[2]->activeSelf(), !two);
        EXPECT_EQ(models->Find("Large")->gameObject()->activeSelf(), !two);
        EXPECT_EQ(ui().upgradeLvlTextObjects[2]->activeSelf(), !two);
        EXPECT_EQ(ui().L_UpgradeLvlText->gameObject()->activeSelf(), !two);
        if (!two) continue;
        // The holder and the level plates move relative to where they stood, while the models and
        // buttons go to fixed places.
        EXPECT_LT(Distance(models->position(), holderAt + Vec3{0.95f, 0, 0}), 1e-4f);
        EXPECT_EQ(models->Find("Small")->localPosition(), (Vec3{-1.63f, -1, 11.5f}));
        EXPECT_EQ(models->Find("Med")->localPosition(), (Vec3{-0.18f, -1, 12.51f}));
        const Vec3 b0 = ui().Level2Tier1UpgradeBtnPos, b1 = ui().Level2Tier2UpgradeBtnPos;
        EXPECT_EQ(ui().upgradeUIObjects[0]->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{b0.x, b0.y}));
        EXPECT_EQ(ui().upgradeUIObjects[1]->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{b1.x, b1.y}));
        EXPECT_EQ(plate("Small/Canvas/Lvl_S"), (plateS + Vec2{-15, 0}));
        EXPECT_EQ(plate("Med/Canvas/Lvl_M"), (plateM + Vec2{-35, 0}));
    }
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

// What a purchase changes in the match that follows: the queue labels and the mass of
// a deployed troop of the size (the step times the level on top of its own).
TEST(UpgradeReach, ABoughtLevelShowsInTheQueueLabelsAndWeighsOnTheTroops) {
    QueueWorld w;
    ScoreManager::SetCurrentScore(10000);
    w.Load(2);
    w.Seconds(1);
    GameplayUI::_instance->MUpgradeClicked();
    GameplayUI::_instance->MUpgradeClicked();
    // Two purchases lift medium from 1 to 3. The label and mass checks below build on that 3, so
    // the test stops here if it does not hold.
    ASSERT_EQ(GameplayUI::GetCurrentLevel_M(), 3);
    w.UntilRunning();
    const int levels[] = {GameplayUI::GetCurrentLevel_S(), GameplayUI::GetCurrentLevel_M(),
                          GameplayUI::GetCurrentLevel_L()};
    for (TroopQueueItem* slot : w.Display(true).troopQueueItems)
        EXPECT_EQ(slot->tmp->text, "等级" + std::to_string(levels[std::min(slot->MyScaleIndex, 2)]));
    TroopQueueItem& first = w.Slot(true, 0);
    // Changing the slot's type must refresh its label as well, here to medium's level 3.
    first.SetTroopType(TroopType::Medium, false);
    EXPECT_EQ(first.tmp->text, "等级3");

    Lane& lane = w.LocalLane(1);
    Troop* troop = w.gm().localPlayer->CreateTroopRPC(lane.LaneId(), &lane, TroopType::Medium, 0, false);
    w.Frames(2);
    const auto& content = *Content::CurrentOrDefault();
    // The bonus uses the whole level, not the number of purchases: an own mass of 1 and a step of
    // 0.5 would give 1 + 0.5 * 3 = 2.5.
    EXPECT_FLOAT_EQ(troop->GetComponent<Rigidbody2D>()->mass(),
                    content.troops->Of(TroopType::Medium).mass + content.normalLevels->upgradeValue_M * 3);
}

}  // namespace
}  // namespace tp::test
