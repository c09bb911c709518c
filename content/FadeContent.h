#pragma once
// The screen element animator of the front end and its authored descriptions: the
// loading cover fades away at start-up (fade-out 0) and comes back over the whole
// frame for the play button (fade-in 0, then fade-out 0).
namespace tp {

class FadeManager;
class GameplayUI;
class Scene;

class FadeContent {
public:
    /// Builds "FadeManager" for the front end's loading cover.
    static FadeManager* Build(Scene& s, const GameplayUI& ui);
};

}  // namespace tp
