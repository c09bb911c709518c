// Dragging a charged troop from the queue onto a lane platform, through the real
// pointer routing: injected pointer events, world picking through the main camera,
// the lane grid's tracking and the lanes' tap sequences.
#include <gtest/gtest.h>

#include "deployment/ModelMaterialMapping.h"
#include "platform/render/Animator.h"
#include "tests/fixtures/QueueWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

using test::QueueWorld;

// Each test plays one finger gesture on a running match: press on the slot's figure, drag its
// model to a world point, release, then step two frames before counting the troops in the lanes.
// DragWorld returns only once the match runs, with the first slot already charged in the drop
// test. Platforms, drop points and lanes share one index, and `at` throws if a test asks for a
// platform the level does not have.
struct DragWorld : QueueWorld {
    explicit DragWorld(int level = 2, int lanes = 3) : QueueWorld(lanes) {
        Load(level);
        UntilRunning();
        Frames(1);
    }
    Vec3 DropPoint(int lane) { return Grid().platformPositions.at(size_t(lane)); }
    bool Highlighted(int p) { return Grid().currentPlatforms.at(size_t(p)).HeighlightSpriteObject->activeSelf(); }
    bool ScaledUp(int p) { return Grid().currentPlatforms.at(size_t(p)).PlatformAnimator->GetBool("ScaleUp"); }
};

TEST(DragAndDrop, DropOnAPlatformDeploysTheSlotsSizeThereAndRecharges) {
    DragWorld w;
    TroopQueueItem& slot = w.Slot(true, 0);
    ASSERT_TRUE(slot.fillDone);
    GameObject* model = slot.ShownIcon();
    const Vec3 home = model->transform()->localPosition();

    w.Press(w.FigureOnScreen(slot));
    w.DragModelTo(model, w.DropPoint(1));
    EXPECT_TRUE(w.Highlighted(1));
    EXPECT_TRUE(w.ScaledUp(1));
    // Highlight and scaling belong to one platform at a time, so the two others are checked
    // together with the target.
    EXPECT_FALSE(w.Highlighted(0) || w.Highlighted(2) || w.ScaledUp(0) || w.ScaledUp(2));
    // While the model hovers, it carries the lane it would be dropped into.
    EXPECT_EQ(model->GetComponent<ModelMaterialMapping>()->touchedLane, &w.LocalLane(1));

    w.Release();
    w.Frames(2);
    ASSERT_EQ(w.LocalLane(1).allAddedTroops.size(), 1u);
    EXPECT_EQ(w.LocalLane(1).allAddedTroops[0]->TroopType(), slot.myTroop);
    EXPECT_EQ(w.LocalTroops(), 1u);
    // This drop counter also feeds the bot's reaction wait, so a drop has to raise it exactly
    // once.
    EXPECT_EQ(w.gm().charPlayerCount, 1);
    EXPECT_FALSE(slot.fillDone) << "the drop restarts the recharge";
    EXPECT_EQ(model->transform()->localPosition(), home);
    EXPECT_FALSE(w.Highlighted(1));

    // The same slot cannot be dropped again until it has charged anew.
    w.Press(w.FigureOnScreen(slot));
    w.DragModelTo(model, w.DropPoint(0));
    w.Release();
    w.Frames(2);
    EXPECT_EQ(w.LocalTroops(), 1u);
}

TEST(DragAndDrop, ReleaseAwayFromThePlatformsDeploysNothingAndTheModelGoesBack) {
    DragWorld w;
    TroopQueueItem& slot = w.Slot(true, 0);
    GameObject* model = slot.ShownIcon();
    const Vec3 home = model->transform()->localPosition();
    w.Press(w.FigureOnScreen(slot));
    // The drop points share one height, so the 3.5 lift alone gives a squared distance of at least
    // 12.25 to each of them. That is beyond the grid's limit of 8, whatever the sideways distance.
    const Vec3 between = (w.DropPoint(0) + w.DropPoint(2)) * 0.5f + Vec3{0, 3.5f, 0};
    w.DragModelTo(model, between);
    EXPECT_NE(model->transform()->localPosition(), home) << "the model follows the finger";
    EXPECT_FALSE(w.Highlighted(0) || w.Highlighted(1) || w.Highlighted(2));
    w.Release();
    w.Frames(2);
    EXPECT_EQ(w.LocalTroops(), 0u);
    EXPECT_EQ(model->transform()->localPosition(), home);
    EXPECT_TRUE(slot.fillDone) << "still charged";
}

TEST(DragAndDrop, PressOnAnUnchargedSlotPicksNothing) {
    DragWorld w;
    TroopQueueItem& slot = w.Slot(true, 1);
    ASSERT_FALSE(slot.fillDone);
    GameObject* model = slot.ShownIcon();
    const Vec3 at = model->transform()->position();
    w.Press(w.FigureOnScreen(slot));
    // Shows that the press did reach the model, so the model staying put below comes from the
    // missing charge and not from a missed press.
    EXPECT_EQ(w.scene().GetSystem<PointerInput>().pressed(), model) << "the press lands on the model";
    w.DragModelTo(model, w.DropPoint(1));
    EXPECT_EQ(model->transform()->position(), at);
    EXPECT_FALSE(w.Highlighted(1));
    w.Release();
    w.Frames(2);
    EXPECT_EQ(w.LocalTroops(), 0u);
}

TEST(DragAndDrop, FirstLevelBotWaitsForTheFirstDropAndAReleaseEndsTheTutorialFreeze) {
    DragWorld w(0, 1);
    ASSERT_EQ(w.Grid().platformPositions.size(), 1u) << "one lane at the first level";
    // Long enough for a bot that did not wait to have deployed, since its slots charge within
    // seconds.
    w.Seconds(8);
    size_t botTroops = 0;
    for (Lane* lane : w.gm().remotePlayer->allLanes) botTroops += lane->allAddedTroops.size();
    EXPECT_EQ(botTroops, 0u) << "the bot waits for the player's first troop";

    w.gm().PauseGame();
    TroopQueueItem& slot = w.Slot(true, 0);
    w.Press(w.FigureOnScreen(slot));
    w.DragModelTo(slot.ShownIcon(), w.DropPoint(0));
    // Dragging alone keeps the freeze; the state is checked on both sides of the release to pin
    // the change to it.
    ASSERT_EQ(GameManager::GameState(), GameState::PAUSE);
    w.Release();
    EXPECT_EQ(GameManager::GameState(), GameState::RUNNING);
    w.Frames(2);
    EXPECT_EQ(w.LocalTroops(), 1u) << "deployed in the same release";

    // The drop above is the only thing that has changed for the bot, which now gets up to 360
    // steps to put a troop into any of its lanes.
    ASSERT_TRUE(w.Until([&] {
        for (Lane* lane : w.gm().remotePlayer->allLanes)
            if (!lane->allAddedTroops.empty()) return true;
        return false;
    }, 60 * 6)) << "the bot answers once the player has dropped";
}

}  // namespace
}  // namespace tp
