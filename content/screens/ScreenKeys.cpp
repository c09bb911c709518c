/*
 * Holds two fixed tables of key strings, one for elements that have a place and one for texts, and
 * hands each out as a read-only view. The tables are separate because the two sets only overlap:
 * home.PlayButton has both a box and a text, home.Balance.Coin only a box, and
 * popups.Small.Caption only a text. The keys are the strings that builders pass to box() and
 * text(), so renaming one means changing the table, the builder and the authored data together.
 */
#include "content/screens/ScreenKeys.h"

namespace tp::screens {
namespace {

// Some keys are put together at run time, so a search for the full string may not find its use:
// the side panel builder starts from inmatch.LocalPanel and appends .Name, .Bar and .Number, which
// makes four entries here for one panel.
constexpr const char* kLayout[] = {
    "home.Title", "home.Balance", "home.Balance.Coin", "home.Balance.Amount", "home.SettingsButton", "home.ProgressNotSaved",
    "home.LevelProgress", "home.LevelText", "home.CurrentTheme", "home.NextTheme", "home.NameEdit",
    "home.NameCaption", "home.PlayerNameField", "home.PlayerNameField.Text", "home.PlayButton", "home.ShopButton",
    "home.NewBadge", "home.NewBadge.Label", "home.Settings", "home.Settings.Caption", "home.Settings.HapticsCaption",
    "home.Settings.HapticToggle", "home.Settings.HapticIcon", "home.Settings.PrivacyButton", "home.Settings.Close",
    "home.Settings.MoreButton", "home.Settings.HowToButton",
    "home.DotBase", "home.Dot", "home.DotLevel", "prematch.GamePlayScreenObject", "prematch.Hint",
    "prematch.Shop.Caption", "prematch.Shop.Sub", "prematch.Shop.HomeButton", "prematch.Shop.Tiles",
    "prematch.Shop.Tile", "prematch.Shop.Tile.Item", "prematch.Shop.Tile.Hint", "matching.Plate.Flag",
    "matching.Plate.Name", "matching.VS", "matching.Searching", "matching.Searching.Caption", "matching.Plate",
    "matching.PlayernameVS", "matching.Searching.Name", "countdown.Digit", "inmatch.MatchCoins",
    "inmatch.MatchCoins.Coin", "inmatch.MatchCoins.Amount", "inmatch.RestartButton", "inmatch.PauseButton", "inmatch.LocalPanel",
    "inmatch.LocalPanel.Name", "inmatch.LocalPanel.Bar", "inmatch.LocalPanel.Number", "inmatch.RemotePanel",
    "inmatch.RemotePanel.Name", "inmatch.RemotePanel.Bar", "inmatch.RemotePanel.Number", "overlays.Notification",
    "overlays.Notification.Text", "overlays.SpinWheel", "overlays.SpinWheel.Marker", "overlays.SpinWheel.Caption", "matchend.over.Balance",
    "matchend.over.Coin", "matchend.over.Amount", "matchend.card.Headline", "matchend.card.Text",
    "matchend.win.WinText", "matchend.win.Coin", "matchend.win.MatchCoins", "matchend.win.X3Button",
    "matchend.win.Video", "matchend.win.NoThanks", "matchend.lose.Headline", "matchend.lose.Coin",
    "matchend.lose.MatchCoins", "matchend.lose.Continue", "matchend.win.Card", "matchend.lose.Card",
    "matchend.card.Ribbon", "matchend.FlyingCoin",
    "popups.Card", "popups.Caption", "popups.Body", "popups.OK", "reward.Caption", "reward.CaptionFull", "reward.Bar", "reward.Fill",
    "reward.OK", "reward.Percent", "reward.UseNow",
};

// Of a side panel's four keys only .Name recurs here, since its bar shows no text and its number
// starts as a literal 100. upgrades.Caption has no box in the table above because the upgrade
// panel works out the caption's size from the button size in UpgradePanelData.
constexpr const char* kTexts[] = {
    "home.Title", "home.Balance.Amount", "home.SettingsButton", "home.ProgressNotSaved", "home.LevelText", "home.NameCaption",
    "home.PlayButton", "home.ShopButton", "home.NewBadge.Label", "home.Settings.Caption",
    "home.Settings.HapticsCaption", "home.Settings.PrivacyButton", "home.Settings.Close", "home.Settings.MoreButton",
    "home.Settings.HowToButton",
    "prematch.Hint",
    "prematch.Shop.Caption", "prematch.Shop.Sub", "prematch.Shop.HomeButton", "prematch.Shop.Tile.Wins",
    "prematch.Shop.Tile.OneWin", "matching.VS",
    "matching.Searching.Caption", "countdown.Digit", "inmatch.MatchCoins.Amount", "inmatch.RestartButton",
    "inmatch.RestartButton.Ask", "overlays.SpinWheel.Caption",
    "inmatch.PauseButton", "inmatch.LocalPanel.Name", "inmatch.RemotePanel.Name",
    "matchend.over.Amount", "matchend.win.WinText", "matchend.win.MatchCoins", "matchend.win.X3Button",
    "matchend.win.Video", "matchend.win.NoThanks", "matchend.lose.Headline", "matchend.lose.MatchCoins",
    "matchend.lose.Continue", "matchend.card.Win", "matchend.card.Lose", "popups.OK", "popups.Small.Caption",
    "popups.Small.Body", "popups.Medium.Caption", "popups.Medium.Body", "popups.Large.Caption", "popups.Large.Body",
    "reward.Caption", "reward.CaptionFull", "reward.OK", "reward.Percent", "reward.UseNow", "upgrades.Caption",
};

}  // namespace

// The span takes its length from the array, so a new entry needs no count changed. It points into
// static storage and stays valid for the whole run.
std::span<const char* const> LayoutKeys() { return kLayout; }
std::span<const char* const> TextKeys() { return kTexts; }

}  // namespace tp::screens
