#pragma once
// One builder per screen of the front end. Each adds its objects under the front-end
// canvas and fills the GameplayUI / ScoreManager fields that refer to them; they run
// in the order ScreensContent::Build calls them (creation order is start order).

#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {
class GameObject;
class Scene;
}  // namespace tp

namespace tp::screens {

struct ScreenContext;

/// Sorting order of the front end's 3D figures and their stages, over the field.
constexpr int kStageOrder = 400;
/// A stage for the front end's figures at `at` in the camera's mount (at the scene's
/// root without a camera), built inactive: a backdrop hiding the field and a lit floor.
/// Its floor is `width` across. Builds on `use` when given.
GameObject* FigureStage(Scene& s, const std::string& name, Vec3 at, float width, GameObject* use = nullptr);
/// The labels that float in the world over the queue figures (they would show through
/// a stage's backdrop).
std::vector<GameObject*> WorldLabels(Scene& s);

/// Title, balance, level progress, name field, play and shop buttons, settings.
void BuildHomeScreen(ScreenContext& c);
/// The pre-match hint and the shop.
void BuildPreMatchScreens(ScreenContext& c);
/// The home screen's upgrade panel, its preview models and the upgrade effect
/// (content/screens/UpgradePanel.cpp); after the home screen.
void BuildUpgradePanel(ScreenContext& c);
/// The matching presentation: the two plates, VS and the names being searched.
void BuildMatchingScreen(ScreenContext& c);
/// The 3-2-1 countdown.
void BuildCountdown(ScreenContext& c);
/// The in-match layer: match coins and restart.
void BuildInMatchLayer(ScreenContext& c);
/// The sides' health panels (the player's top left, the bot's top right), shown
/// while the match runs; the bot's one updates the bot's first queue slot.
void BuildSidePanels(ScreenContext& c);
/// The notification and the spin wheel.
void BuildOverlays(ScreenContext& c);
/// The end of a match: backdrop, end cards, win and lose screens, coin flight.
void BuildMatchEndScreens(ScreenContext& c);
/// The first-merge pop-ups.
void BuildMergePopups(ScreenContext& c);
/// The reward progress screen with its stage, the black cover and the loading cover.
void BuildRewardAndCovers(ScreenContext& c);

}  // namespace tp::screens
