// The home screen and its settings panel.
#include "content/screens/ScreenBuilders.h"

#include "content/ScreenArt.h"
#include "content/screens/ScreenKit.h"
#include "platform/runtime/PauseRequest.h"
#include "frontend/GameplayUI.h"
#include "frontend/SaveWarning.h"
#include "frontend/ScoreManager.h"
#include "platform/ui/InputField.h"

namespace tp::screens {

void BuildHomeScreen(ScreenContext& ctx) {
    auto& ui = ctx.ui;
    auto& fe = ctx.fe;
    auto& g = ctx.g;
    auto& sm = ctx.sm;
    auto& root = ctx.root;
    auto& coin = ctx.coin;
    auto& B = ctx.B;
    auto& T = ctx.T;
    auto* home = ui.Stretch("HomeScreen", root);
    g.HomeScreen = home->gameObject();
    // A drop shadow keeps the title readable over the light places (sand, snow).
    ScreenBox titleShadow = B("home.Title");
    titleShadow.pos = titleShadow.pos + Vec2{5, -6};
    ui.Label("TitleShadow", home, titleShadow, T("home.Title"), kTitle, Color{0.11f, 0.14f, 0.2f, 0.55f},
             FontStyle::Bold);
    ui.Label("Title", home, B("home.Title"), T("home.Title"), kTitle, kText, FontStyle::Bold);
    auto* balance = ui.Panel("Balance", home, B("home.Balance"), kPanel);
    ui.Picture("Coin", balance->transform(), B("home.Balance.Coin"), coin);
    sm.AllScoreText.push_back(ui.Label("Amount", balance->transform(), B("home.Balance.Amount"), T("home.Balance.Amount"), kBody, kGold,
                                       FontStyle::Bold));
    fe.settings = ui.MakeButton("SettingsButton", home, B("home.SettingsButton"), T("home.SettingsButton"), false, kLabel);
    Text* unsaved = ui.Label("ProgressNotSaved", home, B("home.ProgressNotSaved"), T("home.ProgressNotSaved"), kLabel,
                             kRed, FontStyle::Bold);
    Hide(unsaved);
    home->gameObject()->AddComponent<SaveWarning>()->note = unsaved;

    auto* progress = ui.Node("LevelProgress", home, B("home.LevelProgress"));
    g.HomeScreenLevelProgressObject = progress->gameObject();
    // The level bar sits on a panel: its numbers never lie on the place behind.
    Image* plate = ui.Cover("Plate", progress, Color{kPanel.r, kPanel.g, kPanel.b, 0.72f});
    plate->shape = ImageShape::RoundedRect;
    plate->raycastTarget = false;
    g.levelText = ui.Label("LevelText", progress, B("home.LevelText"), T("home.LevelText"), kHeadline, kText,
                           FontStyle::Bold);
    g.CurrentLevelImageref = ui.Picture("CurrentTheme", progress, B("home.CurrentTheme"),
                                        ScreenArt::ThemeThumb(Color::Hex(Look::kSkyDay), Color::Hex(Look::kWaterLight),
                                                              Color::Hex(Look::kStone)));
    g.NextLevelImageRef = ui.Picture("NextTheme", progress, B("home.NextTheme"),
                                     ScreenArt::ThemeThumb(Color::Hex(Look::kSkyDusk), Color::Hex(Look::kWaterDeep),
                                                           Color::Hex(Look::kStoneEdge)));
    // Five dots, one `step` apart; each dot's level number sits at its own offset.
    const ScreenBox& base = B("home.DotBase");
    const ScreenBox& inner = B("home.Dot");
    const ScreenBox& number = B("home.DotLevel");
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = base.pos + base.step * float(i);
        ui.Panel("DotBase" + std::to_string(i), progress, base.at, at, base.size, kPanel, ImageShape::Circle)
            ->raycastTarget = false;
        auto* dot = ui.Panel("Dot" + std::to_string(i), progress, inner.at, at, inner.size, kGold, ImageShape::Circle);
        dot->raycastTarget = false;
        g.feeledObjects.push_back(dot);
        g.feelleveltext.push_back(ui.Label("DotLevel" + std::to_string(i), progress, number.at, at + number.pos,
                                           number.size, std::to_string(i + 1), kLabel, kSecondary));
    }

    auto* nameEdit = ui.Node("NameEdit", home, B("home.NameEdit"));
    g.HomeScreenNameEditObject = nameEdit->gameObject();
    // The caption and the field share a plate, off the lane tiles.
    Image* namePlate = ui.Cover("Plate", nameEdit, Color{kPanel.r, kPanel.g, kPanel.b, 0.72f});
    namePlate->shape = ImageShape::RoundedRect;
    namePlate->raycastTarget = false;
    ui.Label("NameCaption", nameEdit, B("home.NameCaption"), T("home.NameCaption"), kLabel, kSecondary);
    Image* fieldBg = ui.Panel("PlayerNameField", nameEdit, B("home.PlayerNameField"), kField);
    fe.nameField = fieldBg->gameObject()->AddComponent<InputField>();
    fe.nameField->setTargetGraphic(fieldBg);
    fe.nameField->setCharacterLimit(12);
    Text* typed = ui.Label("Text", fieldBg->transform(), B("home.PlayerNameField.Text"), "", kBody);
    typed->bestFit = false;
    fe.nameField->textComponent = typed;
    g.PlayerNameField = fe.nameField;
    fe.nameField->onEndEdit.Subscribe([&g](const std::string& name) { g.OnIFPlayerchangeName(name); });
    Hide(fe.nameField);

    fe.play = ui.MakeButton("PlayButton", home, B("home.PlayButton"), T("home.PlayButton"), true, kTitle);
    g.PlayButton = fe.play->gameObject();
    fe.shop = ui.MakeButton("ShopButton", home, B("home.ShopButton"), T("home.ShopButton"), false);
    auto* badge = ui.Panel("NewBadge", fe.shop->transform(), B("home.NewBadge"), kRed);
    ui.Label("Label", badge->transform(), B("home.NewBadge.Label"), T("home.NewBadge.Label"), kLabel, kText, FontStyle::Bold);
    g.NewLargeObj = badge->gameObject();
    Hide(badge);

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
    outside->onClick.Subscribe([&g] { g.OnSettingPressed(); });
    auto* setting = ui.Panel("Settings", settingLayer, B("home.Settings"), kCard);
    g.Setting = settingLayer->gameObject();
    ui.Label("Caption", setting->transform(), B("home.Settings.Caption"), T("home.Settings.Caption"), kHeadline, kText,
             FontStyle::Bold);
    ui.Label("HapticsCaption", setting->transform(), B("home.Settings.HapticsCaption"), T("home.Settings.HapticsCaption"), kBody);
    auto* hapticBg = ui.Panel("HapticToggle", setting->transform(), B("home.Settings.HapticToggle"),
                              kField);
    g.HapticImg = ui.Picture("Icon", hapticBg->transform(), B("home.Settings.HapticIcon"), nullptr);
    fe.haptic = hapticBg->gameObject()->AddComponent<Button>();
    fe.haptic->setTargetGraphic(hapticBg);
    fe.privacy = ui.MakeButton("PrivacyButton", setting->transform(), B("home.Settings.PrivacyButton"), T("home.Settings.PrivacyButton"),
                               false);
    g.GDPRButton = fe.privacy->gameObject();
    Hide(fe.privacy);
    // The desktop's own settings (volumes, fullscreen, focus pause, reset) live on the
    // program's pause card; this opens it on that page.
    Button* more = ui.MakeButton("MoreButton", setting->transform(), B("home.Settings.MoreButton"),
                                 T("home.Settings.MoreButton"), false);
    more->onClick.Subscribe([] {
        PauseRequest::pending = true;
        PauseRequest::settingsPage = true;
    });
    // How to play, straight from the home screen's settings (the card also sits on the
    // settings page).
    Button* howTo = ui.MakeButton("HowToButton", setting->transform(), B("home.Settings.HowToButton"),
                                  T("home.Settings.HowToButton"), false);
    howTo->onClick.Subscribe([] {
        PauseRequest::pending = true;
        PauseRequest::howToPlay = true;
    });
    // Buttons on the panel stand out from it.
    for (Button* b : {more, howTo, fe.privacy}) b->gameObject()->GetComponent<Image>()->color = kField;
    fe.settingsClose = ui.MakeButton("Close", setting->transform(), B("home.Settings.Close"), T("home.Settings.Close"), true);
    Hide(settingLayer);
}

}  // namespace tp::screens
