// The home screen and its settings panel.
#include "content/screens/ScreenBuilders.h"

#include "content/ScreenArt.h"
#include "content/screens/ScreenButtons.h"
#include "content/screens/ScreenKit.h"
#include "content/PausePort.h"
#include "platform/runtime/Ports.h"
#include "frontend/GameplayUI.h"
#include "frontend/SaveWarning.h"
#include "frontend/ScoreManager.h"
#include "platform/ui/InputField.h"

namespace tp::screens {

void ScreenBuilder::BuildHomeScreen() {
    auto* home = ui.Stretch("HomeScreen", root);
    gameplay.HomeScreen = home->gameObject();
    // A drop shadow keeps the title readable over the light places (sand, snow).
    ScreenBox titleShadow = box("home.Title");
    titleShadow.pos = titleShadow.pos + Vec2{5, -6};
    ui.Label("TitleShadow", home, titleShadow, text("home.Title"), kTitle, Color{0.11f, 0.14f, 0.2f, 0.55f},
             FontStyle::Bold);
    ui.Label("Title", home, box("home.Title"), text("home.Title"), kTitle, kText, FontStyle::Bold);
    auto* balance = ui.Panel("Balance", home, box("home.Balance"), kPanel);
    ui.Picture("Coin", balance->transform(), box("home.Balance.Coin"), coin);
    score.AllScoreText.push_back(ui.Label("Amount", balance->transform(), box("home.Balance.Amount"), text("home.Balance.Amount"), kBody, kGold,
                                       FontStyle::Bold));
    frontEnd.settings = ScreenButtons::Of(ui.scene).Add(
        ScreenButton::Settings,
        ui.MakeButton("SettingsButton", home, box("home.SettingsButton"), text("home.SettingsButton"), false, kLabel));
    Text* unsaved = ui.Label("ProgressNotSaved", home, box("home.ProgressNotSaved"), text("home.ProgressNotSaved"), kLabel,
                             kRed, FontStyle::Bold);
    Hide(unsaved);
    home->gameObject()->AddComponent<SaveWarning>()->note = unsaved;

    auto* progress = ui.Node("LevelProgress", home, box("home.LevelProgress"));
    gameplay.HomeScreenLevelProgressObject = progress->gameObject();
    // The level bar sits on a panel: its numbers never lie on the place behind.
    Image* plate = ui.Cover("Plate", progress, Color{kPanel.r, kPanel.g, kPanel.b, 0.72f});
    plate->shape = ImageShape::RoundedRect;
    plate->raycastTarget = false;
    gameplay.levelText = ui.Label("LevelText", progress, box("home.LevelText"), text("home.LevelText"), kHeadline, kText,
                           FontStyle::Bold);
    gameplay.CurrentLevelImageref = ui.Picture("CurrentTheme", progress, box("home.CurrentTheme"),
                                        ScreenArt::ThemeThumb(Color::Hex(Look::kSkyDay), Color::Hex(Look::kWaterLight),
                                                              Color::Hex(Look::kStone)));
    gameplay.NextLevelImageRef = ui.Picture("NextTheme", progress, box("home.NextTheme"),
                                     ScreenArt::ThemeThumb(Color::Hex(Look::kSkyDusk), Color::Hex(Look::kWaterDeep),
                                                           Color::Hex(Look::kStoneEdge)));
    // Five dots, one `step` apart; each dot's level number sits at its own offset.
    const ScreenBox& base = box("home.DotBase");
    const ScreenBox& inner = box("home.Dot");
    const ScreenBox& number = box("home.DotLevel");
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = base.pos + base.step * float(i);
        ui.Panel("DotBase" + std::to_string(i), progress, base.at, at, base.size, kPanel, ImageShape::Circle)
            ->raycastTarget = false;
        auto* dot = ui.Panel("Dot" + std::to_string(i), progress, inner.at, at, inner.size, kGold, ImageShape::Circle);
        dot->raycastTarget = false;
        gameplay.feeledObjects.push_back(dot);
        gameplay.feelleveltext.push_back(ui.Label("DotLevel" + std::to_string(i), progress, number.at, at + number.pos,
                                           number.size, std::to_string(i + 1), kLabel, kSecondary));
    }

    auto* nameEdit = ui.Node("NameEdit", home, box("home.NameEdit"));
    gameplay.HomeScreenNameEditObject = nameEdit->gameObject();
    // The caption and the field share a plate, off the lane tiles.
    Image* namePlate = ui.Cover("Plate", nameEdit, Color{kPanel.r, kPanel.g, kPanel.b, 0.72f});
    namePlate->shape = ImageShape::RoundedRect;
    namePlate->raycastTarget = false;
    ui.Label("NameCaption", nameEdit, box("home.NameCaption"), text("home.NameCaption"), kLabel, kSecondary);
    Image* fieldBg = ui.Panel("PlayerNameField", nameEdit, box("home.PlayerNameField"), kField);
    frontEnd.nameField = fieldBg->gameObject()->AddComponent<InputField>();
    frontEnd.nameField->setTargetGraphic(fieldBg);
    frontEnd.nameField->setCharacterLimit(12);
    Text* typed = ui.Label("Text", fieldBg->transform(), box("home.PlayerNameField.Text"), "", kBody);
    typed->bestFit = false;
    frontEnd.nameField->textComponent = typed;
    gameplay.PlayerNameField = frontEnd.nameField;
    frontEnd.nameField->onEndEdit.Subscribe([&gameplay = gameplay](const std::string& name) { gameplay.OnIFPlayerchangeName(name); });
    Hide(frontEnd.nameField);

    frontEnd.play = ScreenButtons::Of(ui.scene).Add(
        ScreenButton::Play, ui.MakeButton("PlayButton", home, box("home.PlayButton"), text("home.PlayButton"), true, kTitle));
    gameplay.PlayButton = frontEnd.play->gameObject();
    frontEnd.shop = ui.MakeButton("ShopButton", home, box("home.ShopButton"), text("home.ShopButton"), false);
    // The NEW badge tells of a set unlocked and not yet seen in the shop (ShopNews, made
    // with the shop). The front end's own first-look mark at the third level is a
    // marker without a look: at that level every set may still be locked.
    auto* badge = ui.Panel("NewBadge", frontEnd.shop->transform(), box("home.NewBadge"), kRed);
    ui.Label("Label", badge->transform(), box("home.NewBadge.Label"), text("home.NewBadge.Label"), kLabel, kText, FontStyle::Bold);
    frontEnd.shopBadge = badge->gameObject();
    Hide(badge);
    gameplay.NewLargeObj = ui.Node("FirstLook", frontEnd.shop->transform(), box("home.NewBadge"))->gameObject();
    Hide(gameplay.NewLargeObj);

    // The settings panel opens over a shade that dims the home screen and takes the
    // presses around it; the pair shows and hides as one (`Setting`). The upgrade
    // panel, built later, is put under it (ScreensContent).
    auto* settingLayer = ui.Stretch("SettingsLayer", home);
    // A press on the shade, beside the panel, closes it as Close does.
    Image* shade = ui.Cover("Shade", settingLayer, kShade);
    auto* outside = shade->gameObject()->AddComponent<Button>();
    outside->setTargetGraphic(shade);
    outside->pressedScale = 1;
    outside->pressedColor = Color::white();
    outside->onClick.Subscribe([&gameplay = gameplay] { gameplay.OnSettingPressed(); });
    auto* setting = ui.Panel("Settings", settingLayer, box("home.Settings"), kCard);
    gameplay.Setting = settingLayer->gameObject();
    ui.Label("Caption", setting->transform(), box("home.Settings.Caption"), text("home.Settings.Caption"), kHeadline, kText,
             FontStyle::Bold);
    ui.Label("HapticsCaption", setting->transform(), box("home.Settings.HapticsCaption"), text("home.Settings.HapticsCaption"), kBody);
    auto* hapticBg = ui.Panel("HapticToggle", setting->transform(), box("home.Settings.HapticToggle"),
                              kField);
    gameplay.HapticImg = ui.Picture("Icon", hapticBg->transform(), box("home.Settings.HapticIcon"), nullptr);
    frontEnd.haptic = ScreenButtons::Of(ui.scene).Add(ScreenButton::HapticToggle, hapticBg->gameObject()->AddComponent<Button>());
    frontEnd.haptic->setTargetGraphic(hapticBg);
    frontEnd.privacy = ui.MakeButton("PrivacyButton", setting->transform(), box("home.Settings.PrivacyButton"), text("home.Settings.PrivacyButton"),
                               false);
    gameplay.GDPRButton = frontEnd.privacy->gameObject();
    Hide(frontEnd.privacy);
    // The desktop's own settings (volumes, fullscreen, focus pause, reset) live on the
    // program's pause card; this opens it on that page.
    Button* more = ui.MakeButton("MoreButton", setting->transform(), box("home.Settings.MoreButton"),
                                 text("home.Settings.MoreButton"), false);
    more->onClick.Subscribe([] { Port<PausePort>().AskPause(PausePage::Settings); });
    // How to play, straight from the home screen's settings (the card also sits on the
    // settings page).
    Button* howTo = ui.MakeButton("HowToButton", setting->transform(), box("home.Settings.HowToButton"),
                                  text("home.Settings.HowToButton"), false);
    howTo->onClick.Subscribe([] { Port<PausePort>().AskPause(PausePage::HowToPlay); });
    // Buttons on the panel stand out from it.
    for (Button* b : {more, howTo, frontEnd.privacy}) b->gameObject()->GetComponent<Image>()->color = kField;
    frontEnd.settingsClose = ScreenButtons::Of(ui.scene).Add(
        ScreenButton::SettingsClose,
        ui.MakeButton("Close", setting->transform(), box("home.Settings.Close"), text("home.Settings.Close"), true));
    Hide(settingLayer);
}

}  // namespace tp::screens
