#pragma once
// One builder per screen of the front end. Each adds its objects under the front-end
// canvas and fills the GameplayUI / ScoreManager fields that refer to them; they run
// in the order ScreensContent::Build calls them (creation order is start order).

#include <string>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "platform/runtime/Math.h"

namespace tp {
class GameObject;
class Scene;
}  // namespace tp

namespace tp::screens {

/// Sorting order of the front end's 3D figures and their stages, over the field.
constexpr int kStageOrder = 400;
/// A stage for the front end's figures at `at` in the camera's mount (at the scene's
/// root without a camera), built inactive: a backdrop hiding the field and a lit floor.
/// Its floor is `width` across. Builds on `use` when given.
GameObject* FigureStage(Scene& s, const std::string& name, Vec3 at, float width, GameObject* use = nullptr);
/// The labels that float in the world over the queue figures (they would show through
/// a stage's backdrop).
std::vector<GameObject*> WorldLabels(Scene& s);

/// The builders, one per screen, each in its own file. They are members over the
/// context so that each reads its parts by name: `ui`, `gameplay`, `frontEnd`, `score`,
/// `root`, `coin`, `box("home.Title")`, `text("home.Title")`. The builder lives only
/// while the screens are built: a lambda that outlives it (a press handler) captures
/// the part it calls, `[&gameplay = gameplay]`, never `this` (which `[&]` takes).
struct ScreenBuilder : ScreenContext {
    /// Title, balance, level progress, name field, play and shop buttons, settings.
    void BuildHomeScreen();
    /// The pre-match hint and the shop.
    void BuildPreMatchScreens();
    /// The home screen's upgrade panel, its preview models and the upgrade effect
    /// (content/screens/UpgradePanel.cpp); after the home screen.
    void BuildUpgradePanel();
    /// The matching presentation: the two plates, VS and the names being searched.
    void BuildMatchingScreen();
    /// The 3-2-1 countdown.
    void BuildCountdown();
    /// The in-match layer: match coins and restart.
    void BuildInMatchLayer();
    /// The sides' health panels (the player's top left, the bot's top right), shown
    /// while the match runs; the bot's one updates the bot's first queue slot.
    void BuildSidePanels();
    /// The notification and the spin wheel.
    void BuildOverlays();
    /// The end of a match: backdrop, end cards, win and lose screens, coin flight.
    void BuildMatchEndScreens();
    /// The first-merge pop-ups.
    void BuildMergePopups();
    /// The reward progress screen with its stage, the black cover and the loading cover.
    void BuildRewardAndCovers();
};

}  // namespace tp::screens
