// The lane grid's drop points and its nearest-platform rule.
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/Lane.h"
#include "deployment/GridManager.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

// The grid is tested alone in a bare scene, with hand-made platforms in place of a loaded level.
// The nearest-point search works on the points passed to it and needs no setup. Setup picks the
// platform set for a lane count and derives the drop points from it, so it has to run before
// `platformPositions` or `currentPlatforms` is read. The win animation also needs the list of
// lanes, in the same order as the platforms, and scene frames to let its delay run out.
TEST(LaneGrid, NearestDropPointStrictlyWithinTheSquaredLimit) {
    Scene scene;
    auto* grid = scene.CreateObject("GridManager")->AddComponent<GridManager>();
    const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}};
    struct Case { const char* what; Vec3 at; int expected; };
    // Worked squares: {0, -2, 2} gives 4 + 4 = 8, which is not below the limit. {-2, 1.5, 1.5}
    // gives 4 + 2.25 + 2.25 = 8.5, yet leaving out any one axis would bring it under 8. At {3, 0,
    // 0} the points are 9 and 1 away, so index 1 wins; at {2, 0, 0} both are 4 away and index 0
    // stays.
    const Case cases[] = {
        {"squared distance exactly 8 counts as out of reach", {0, -2, 2}, -1},
        {"7.99 is within", {0, -std::sqrt(7.99f), 0}, 0},
        {"all three axes are measured", {-2, 1.5f, 1.5f}, -1},
        {"the nearer point wins", {3, 0, 0}, 1},
        {"a tie keeps the earlier point", {2, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(grid->GetClosestObject(points, c.at), c.expected) << c.what;
}

TEST(LaneGrid, SetupPicksTheSetForTheLaneCount) {
    struct Case { int lanes; std::vector<float> xs; };
    // Four lanes fall back to the set of three. The order is that of the set, not left to right,
    // so index 2 is the middle platform.
    const Case cases[] = {{1, {0}}, {2, {-2.4f, 2.4f}}, {3, {-2.4f, 2.4f, 0}}, {4, {-2.4f, 2.4f, 0}}};
    for (const Case& c : cases) {
        Scene scene;
        auto* grid = scene.CreateObject("GridManager")->AddComponent<GridManager>();
        auto platform = [&](float x) {
            PlatformClass p;
            p.PlatformObject = scene.CreateObject("LanePlatform");
            // Only x is expected to carry over into the drop point; y and z come from the grid's
            // constants.
            p.PlatformObject->transform()->setPosition({x, -6.5f, -1.5f});
            return p;
        };
        grid->PlayerPlatforms1 = {platform(0)};
        grid->PlayerPlatforms2 = {platform(-2.4f), platform(2.4f)};
        grid->PlayerPlatforms3 = {platform(-2.4f), platform(2.4f), platform(0)};
        grid->Setup(c.lanes);
        ASSERT_EQ(grid->platformPositions.size(), c.xs.size()) << c.lanes << " lanes";
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ(grid->platformPositions[i], (Vec3{c.xs[i], GridManager::kDropY, GridManager::kDropZ}))
                << c.lanes << " lanes, point " << i;
    }
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

TEST(LaneGrid, WinAnimationPlaysOnTheScoringLanesPlatformAfterTheDelay) {
    Scene scene;
    auto ctrl = std::make_shared<AnimatorController>("Platform");
    ctrl->AddBool("ScaleUp").AddTrigger("Win");
    ctrl->AddState("Rest", nullptr);
    ctrl->AddState("Win", nullptr);
    // The transition leaves from any state, so the trigger alone moves an animator to "Win". The
    // controller is shared, but each animator keeps its own current state.
    ctrl->AddTransition(AnimatorController::kAnyState, "Win").If("Win");
    auto* grid = scene.CreateObject("GridManager")->AddComponent<GridManager>();
    grid->GameWinEffectsDelay = 0.5f;
    std::vector<Lane*> lanes;
    for (int i = 0; i < 2; ++i) {
        PlatformClass p;
        p.PlatformObject = scene.CreateObject("LanePlatform");
        p.PlatformAnimator = p.PlatformObject->AddComponent<Animator>();
        p.PlatformAnimator->setRuntimeAnimatorController(ctrl);
        p.PlatformAIAnimator = scene.CreateObject("LanePlatformAI")->AddComponent<Animator>();
        p.PlatformAIAnimator->setRuntimeAnimatorController(ctrl);
        grid->PlayerPlatforms2.push_back(p);
        lanes.push_back(scene.CreateObject("Lane")->AddComponent<Lane>());
    }
    // This lane is deliberately kept out of `lanes`, so the grid finds no platform for it.
    Lane* botLane = scene.CreateObject("BotLane")->AddComponent<Lane>();
    // The grid is given a pointer to the local vector, which must stay alive while the grid uses
    // it.
    grid->currentLevelLans = &lanes;
    grid->Setup(2);
    auto state = [&](Animator* a) { return std::string(a->GetCurrentStateName()); };

    grid->ShowWinGamePlatformAnimation(true, lanes[1]);   // a local troop scored: the far platform
    grid->ShowWinGamePlatformAnimation(false, lanes[0]);  // a bot troop scored: the near one
    grid->ShowWinGamePlatformAnimation(true, botLane);    // no platform: nothing
    // 27 frames at 60 per second are 0.45 s, just short of the 0.5 s delay; the 6 frames after the
    // first check bring it to 0.55 s.
    for (int f = 0; f < 27; ++f) scene.Frame(1.0 / 60);
    EXPECT_EQ(state(grid->currentPlatforms[1].PlatformAIAnimator), "Rest") << "not before the delay";
    for (int f = 0; f < 6; ++f) scene.Frame(1.0 / 60);
    // Two of the four animators play: true selects the AI animator of platform 1, false the plain
    // animator of platform 0. Their partners must stay at rest.
    EXPECT_EQ(state(grid->currentPlatforms[1].PlatformAIAnimator), "Win");
    EXPECT_EQ(state(grid->currentPlatforms[1].PlatformAnimator), "Rest");
    EXPECT_EQ(state(grid->currentPlatforms[0].PlatformAnimator), "Win");
    EXPECT_EQ(state(grid->currentPlatforms[0].PlatformAIAnimator), "Rest");
}

}  // namespace
}  // namespace tp
