#pragma once
// The authored pieces of deployment: both queue rows (three slots each, a model per
// size with its animator, a charge bar and its frame, a level label, a placement
// marker), and the local lane platforms with their highlights and animators.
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
    /// Depth (z) a dragged model is held at: a little above the walkway.
    static constexpr float kPickDepth = -1.9f;

    /// Builds the rows and the lane grid; `row` (the level row the load will play,
    /// may be null) decides which platforms are shown. The queue figures lean back
    /// to face a camera tilted `cameraTilt` degrees from looking straight down.
    static void Build(Scene& scene, GameManager& gm, const Levels* row, float cameraTilt);
};

}  // namespace tp
