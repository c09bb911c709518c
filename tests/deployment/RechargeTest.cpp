// The recharge of queue slots on both sides, and the bot's reaction wait, on a whole
// match world stepped frame by frame.
#include <gtest/gtest.h>

#include "frontend/GameplayUI.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Text.h"
#include "troops/Troop.h"
#include "tests/fixtures/QueueWorld.h"

namespace tp {
namespace {

using test::QueueWorld;

// These tests time queue slots on a running match: load a level, wait until it runs, then count
// the seconds until a slot is full or the bot deploys from it. Measuring steps the whole world, so
// slots charge in parallel and a second measurement starts where the first one ended. Saved
// preferences are written before Load, while multipliers and drop counts are set on the live
// objects afterwards. The last tests turn to what a slot shows and how many slots a row has.
TEST(QueueRecharge, FirstSlotIsFullAfterOneStepOthersTakeTheirRespawnTime) {
    QueueWorld w;
    w.Load(2);
    w.UntilRunning();
    w.Frames(1);
    for (bool local : {true, false}) {
        EXPECT_EQ(w.Slot(local, 0).fill->size.x, TroopQueueItem::kFullWidth) << "first slot, local " << local;
        EXPECT_LT(w.Slot(local, 1).fill->size.x, 0.1f) << "second slot, local " << local;
    }
    EXPECT_TRUE(w.Slot(true, 0).fillDone);
    // Level 2 rows hold Small, Medium, Large; Medium takes 4 s and Large 6 s.
    ASSERT_EQ(w.Slot(true, 1).myTroop, TroopType::Medium);
    ASSERT_EQ(w.Slot(true, 2).myTroop, TroopType::Large);
    const double medium = w.SecondsUntil([&] { return w.Slot(true, 1).fillDone; });
    EXPECT_NEAR(medium, 4.0, 0.05);
    const double large = w.SecondsUntil([&] { return w.Slot(true, 2).fillDone; });
    // Both slots began charging together, so the second measurement covers only the remaining 2 s
    // or so and the sum is Large's full time.
    EXPECT_NEAR(medium + large, 6.0, 0.05);
}

TEST(QueueRecharge, FasterBotSlotFillsInAThirdWithoutTheReactionWait) {
    QueueWorld w;
    w.Load(2);
    TroopQueueItem& hurried = w.Slot(false, 1);  // Medium: 4 s
    TroopQueueItem& normal = w.Slot(false, 2);   // Large: 6 s, then the 2 s wait
    w.UntilRunning();
    hurried.fasterSpeedMultiplier = 3;
    const double fast = w.SecondsUntilDeploys(hurried);
    // At triple speed 4 s become about 1.33 s. The usual 2 s wait would have brought it to 3.33 s,
    // so the tolerance also proves that the wait was skipped.
    EXPECT_NEAR(fast, 4.0 / 3, 0.05);
    // The speed-up lasts for one charge and is back at 1 by the deployment.
    EXPECT_EQ(hurried.fasterSpeedMultiplier, 1);
    const double slow = w.SecondsUntilDeploys(normal);
    // The other slot kept charging meanwhile: 6 s of charge plus the 2 s wait, counted from the
    // start of the match.
    EXPECT_NEAR(fast + slow, 6.0 + 2.0, 0.05);
}

TEST(QueueRecharge, BotReactionWaitIsShortOnlyWhileExactlyOneTroopWasDropped) {
    struct Case { int drops; double min, max; };
    // One drop gives a wait somewhere from 0.6 to 1.6 s, while none or two give the fixed 2 s. The
    // margins allow for whole frames.
    const Case cases[] = {{0, 1.98, 2.05}, {1, 0.6 - 0.02, 1.6 + 0.05}, {2, 1.98, 2.05}};
    for (const Case& c : cases) {
        QueueWorld w;
        w.Load(2);
        w.UntilRunning();
        w.gm().charPlayerCount = c.drops;
        // The first slot fills almost at once, so the time measured is nearly all reaction wait.
        TroopQueueItem& first = w.Slot(false, 0);
        const double wait = w.SecondsUntilDeploys(first);
        EXPECT_GE(wait, c.min) << c.drops << " drops";
        EXPECT_LE(wait, c.max) << c.drops << " drops";
    }
}

TEST(QueueRecharge, WinningStreakOfThreeMakesEveryBotChargeCritical) {
    QueueWorld w;
    PlayerPrefs::SetInt(GameConst::PREFS_WINNING_STREAK, 3);
    w.Load(2);
    w.UntilRunning();
    TroopQueueItem& first = w.Slot(false, 0);
    const double wait = w.SecondsUntilDeploys(first);
    EXPECT_NEAR(wait, 0.5, 0.05) << "the critical wait";
    Troop* deployed = nullptr;
    // The troop may reach its lane some frames after the slot deploys, so the lanes are polled
    // until one holds a troop.
    ASSERT_TRUE(w.Until([&] {
        for (Lane* lane : w.gm().remotePlayer->allLanes)
            if (!lane->allAddedTroops.empty()) deployed = lane->allAddedTroops.front();
        return deployed != nullptr;
    }));
    EXPECT_TRUE(deployed->isCriticalAI);
}

TEST(QueueSlot, BotSlotKeepsTheAiLevelOfItsFirstSize) {
    QueueWorld w;
    // Large upgrades make a Large AI level far from a Small one.
    PlayerPrefs::SetFloat(GameConst::PREFS_POWER_LARGE_MULTIPLIER, 50.0f);
    w.Load(2);
    w.UntilRunning();
    TroopQueueItem& slot = w.Slot(false, 0);
    ASSERT_EQ(slot.myTroop, TroopType::Small);
    const int first = slot.myAILevel;
    // A bot slot changes its size but not its level, so the label must still show the level of the
    // Small troop it began with.
    slot.SetTroopType(TroopType::Large, false);
    EXPECT_EQ(slot.myTroop, TroopType::Large);
    EXPECT_EQ(slot.myAILevel, first);
    EXPECT_EQ(slot.tmp->text, "等级" + std::to_string(first));
    // A control: if both sizes had the same AI level, the checks above would pass even for a slot
    // that recomputed it.
    EXPECT_NE(w.gm().getAILevel(TroopType::Large), first);
}

TEST(QueueSlot, SizeChangeShowsTheModelAndLabelAndOnlyTheBotHidesTheSmallerOne) {
    QueueWorld w;
    PlayerPrefs::SetFloat(GameConst::PREFS_POWER_MEDIUM_MULTIPLIER, 50.0f);
    LogCapture log;
    w.Load(2);
    w.UntilRunning();
    EXPECT_EQ(log.count("Setting up icons"), 2) << "once per row";
    for (bool local : {true, false}) {
        TroopQueueItem& slot = w.Slot(local, 0);
        ASSERT_EQ(slot.myTroop, TroopType::Small);
        const std::string label = slot.tmp->text;
        // Drops the messages from loading, so the two lines checked below can only come from this
        // call.
        log.clear();
        slot.SetTroopType(TroopType::Medium, false);
        const std::string tail = "Medium :  : " + slot.gameObject()->name();
        EXPECT_TRUE(log.has("troopType got called: " + tail)) << local;
        EXPECT_TRUE(log.has("troopType finshed called: " + tail)) << local;
        EXPECT_EQ(slot.MyScaleIndex, 1);
        EXPECT_TRUE(slot.M_Icon->activeSelf());
        // The player's slot leaves its Small model active beneath the Medium one.
        EXPECT_EQ(slot.S_Icon->activeSelf(), local) << "only the bot's slot hides its Small model";
        // The local label follows the player's upgrade of the shown size; the bot's keeps
        // its first AI level.
        EXPECT_EQ(slot.tmp->text, local ? "等级" + std::to_string(GameplayUI::GetCurrentLevel_M()) : label);
    }
    // A control for the label check: the raised Medium multiplier keeps the two levels apart, so a
    // label still showing the Small level would fail.
    EXPECT_NE(GameplayUI::GetCurrentLevel_M(), GameplayUI::GetCurrentLevel_S());
}

TEST(QueueRows, FirstTwoLevelsShowTwoSlotsLaterLevelsThree) {
    const std::pair<int, size_t> cases[] = {{0, 2}, {1, 2}, {2, 3}};
    for (auto [level, slots] : cases) {
        QueueWorld w;
        w.Load(level);
        w.Frames(2);
        for (bool local : {true, false}) {
            EXPECT_EQ(w.Display(local).troopQueueItems.size(), slots) << "level " << level;
            // The count over the whole scene covers both rows, 4 slots on the first two levels and
            // 6 later, and so catches any slot outside the two rows.
            EXPECT_EQ(w.scene().FindObjectsOfType<TroopQueueItem>().size(), 2 * slots) << "level " << level;
        }
    }
}

}  // namespace
}  // namespace tp
