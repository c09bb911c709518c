#pragma once
// One builder per screen of the front end. Each adds its objects under the front-end
// canvas and fills the GameplayUI / ScoreManager fields that refer to them; they run
// in the order ScreensContent::Build calls them (creation order is start order).

namespace tp::screens {

struct ScreenContext;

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
/// The reward progress screen, the black cover and the loading cover.
void BuildRewardAndCovers(ScreenContext& c);

}  // namespace tp::screens
