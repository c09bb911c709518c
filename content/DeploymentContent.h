#pragma once
// The authored pieces of deployment: both queue rows (three slots each, a model per
// size with its animator, a charge bar and its frame, a level label, a placement
// marker), the local lane platforms with their highlights and animators, and the
// main camera's placement.
//
// Called by the scene builder once the match core exists (its two queue display
// objects are filled here) and before the level manager first runs (the lane grid
// must be there when the sides set up).
#include "platform/runtime/Math.h"

namespace tp {

class GameManager;
class Scene;
struct Levels;

class DeploymentContent {
public:
    // Main camera: behind the local end, tilted from looking straight down so that
    // the lanes recede up the screen while a dragged model still keeps up with the
    // finger (the drag step moves it by the pointer's change at the camera's depth).
    static constexpr float kCameraTilt = 28.0f;
    static constexpr Vec3 kCameraPosition{0, -11.2f, -15.5f};
    static constexpr float kCameraFov = 60.0f;
    /// Depth (z) a dragged model is held at: a little above the walkway.
    static constexpr float kPickDepth = -1.9f;

    /// Builds the rows, the lane grid and the camera placement; `row` (the level row
    /// the load will play, may be null) decides which platforms are shown.
    static void Build(Scene& scene, GameManager& gm, const Levels* row);
};

}  // namespace tp
