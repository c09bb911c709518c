// The main camera's moves in the real scene: the move for the level's lanes when the
// match starts, the exit a second after each end of the match, the shake that comes
// back exactly to the start position, and the drag rule in both match views.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include "battlefield/CameraController.h"
#include "platform/render/Animator.h"
#include "tests/fixtures/QueueWorld.h"

namespace tp {
namespace {

struct CameraWorld : test::QueueWorld {
    /// Level index 2 (the play button's way in) with three medium or large lanes.
    explicit CameraWorld(bool large, float wideLens = 0) {
        if (wideLens > 0) content().match.camera.wideFieldOfView = wideLens;
        SetRows({large ? test::Row(999, 0, 0, 3) : test::Row(999, 0, 3, 0)});
        Load(2);
        UntilRunning();
    }
    Animator& anim() { return *CameraController::OfMainCamera()->anim; }
    std::string State() { return std::string(anim().GetCurrentStateName()); }
    Camera& cam() { return *Camera::main(); }
};

TEST(CameraController, TheMatchStartsWithTheMoveForItsLanesAndEndsInTheMatchView) {
    for (bool large : {false, true}) {
        CameraWorld w(large);
        EXPECT_EQ(w.State(), large ? "Camera_L" : "Camera_M");
        w.Seconds(2);
        EXPECT_EQ(w.cam().transform()->position(), w.content().match.cameraStartPosition);
        EXPECT_EQ(w.cam().fieldOfView,
                  large ? w.content().match.camera.wideFieldOfView : w.content().match.camera.fieldOfView);
    }
}

TEST(CameraController, TheExitComesOneSecondAfterEachEndOfTheMatch) {
    CameraWorld w(false);
    w.Seconds(2);
    w.gm().SetGameState(GameState::GAME_OVER);
    w.Seconds(0.95);
    EXPECT_EQ(w.State(), "Camera_M");
    w.Seconds(0.1);
    EXPECT_EQ(w.State(), "Exit");
    // The end announced again plays the exit again.
    w.anim().Play("Camera_M");
    w.gm().SetGameState(GameState::GAME_OVER);
    w.Seconds(0.95);
    EXPECT_EQ(w.State(), "Camera_M");
    w.Seconds(0.1);
    EXPECT_EQ(w.State(), "Exit");
}

TEST(CameraController, AfterAShakeTheCameraStandsExactlyAtItsStartPosition) {
    CameraWorld w(false);
    w.Seconds(2);
    Transform* t = w.cam().transform();
    t->setPosition(w.content().match.cameraStartPosition + Vec3{0.3f, -0.2f, 0.1f});
    w.gm().DashCameraShake();
    w.Frames(3);
    EXPECT_NE(t->position(), w.content().match.cameraStartPosition) << "shaking";
    w.Seconds(0.3);
    EXPECT_EQ(t->position(), w.content().match.cameraStartPosition);
}

// A dash shakes the camera across the view by up to 0.1, never along it, and
// uses the whole of that strength once.
TEST(CameraController, TheShakeMovesTheCameraAcrossTheViewByItsStrength) {
    CameraWorld w(false);
    w.Seconds(2);
    Transform* t = w.cam().transform();
    const Vec3 start = t->localPosition();
    w.gm().DashCameraShake();
    float widest = 0, deepest = 0;
    for (int i = 0; i < 20; ++i) {
        w.Frames(1);
        const Vec3 d = t->localPosition() - start;
        widest = std::max(widest, std::sqrt(d.x * d.x + d.y * d.y));
        deepest = std::max(deepest, std::fabs(d.z));
    }
    EXPECT_LE(widest, 0.1f + 1e-5f);
    EXPECT_GT(widest, 0.085f);
    EXPECT_EQ(deepest, 0.0f);
}

TEST(CameraController, ADraggedModelKeepsUpWithTheFingerAsItDidWithoutTheWiderLens) {
    // Large lanes, as before with the narrow lens, and with the wider one.
    float ratio[2];
    for (int wide : {0, 1}) {
        CameraWorld w(true, wide ? 0 : test::BuiltContent().match.camera.fieldOfView);
        w.Seconds(2);
        TroopQueueItem& slot = w.Slot(true, 0);
        ASSERT_TRUE(slot.fillDone);
        GameObject* model = slot.ShownIcon();
        const Vec3 press = w.FigureOnScreen(slot);
        const Vec3 before = w.Screen(model->transform()->position());
        w.Press(press);
        for (int i = 1; i <= 12; ++i) {
            w.Inject(PointerEvent::Kind::Move, press + Vec3{0, 20.0f * float(i), 0});
            w.Frames(1);
        }
        const Vec3 after = w.Screen(model->transform()->position());
        ratio[wide] = (after.y - before.y) / 240;
        w.Release();
    }
    EXPECT_GT(ratio[0], 0.5f) << "the model goes the finger's way";
    EXPECT_LE(std::abs(ratio[1] - 1), std::abs(ratio[0] - 1) + 0.005f)
        << "with the wider lens the model stays as close under the finger as it was (" << ratio[0] << " then, "
        << ratio[1] << " now)";
}

}  // namespace
}  // namespace tp
