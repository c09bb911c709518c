// The home screen and its settings panel.
#include "content/screens/ScreenBuilders.h"

#include "content/ScreenArt.h"
#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/ui/InputField.h"

namespace tp::screens {

void BuildHomeScreen(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    ScoreManager& sm = ctx.sm;
    Transform* root = ctx.root;
    const auto& coin = ctx.coin;
    auto* home = ui.Stretch("HomeScreen", root);
    g.HomeScreen = home->gameObject();
    ui.Label("Title", home, {0.5f, 1}, {0, -230}, {900, 140}, "TIDEPUSH", kTitle, kText, FontStyle::Bold);
    auto* balance = ui.Panel("Balance", home, {1, 1}, {-190, -90}, {320, 100}, kPanel);
    ui.Picture("Coin", balance->transform(), {0, 0.5f}, {55, 0}, {70, 70}, coin);
    sm.AllScoreText.push_back(ui.Label("Amount", balance->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}, "0", kBody, kGold,
                                       FontStyle::Bold));
    fe.settings = ui.MakeButton("SettingsButton", home, {0, 1}, {150, -90}, {240, 100}, "Settings", false, kLabel);

    auto* progress = ui.Node("LevelProgress", home, {0.5f, 1}, {0, -560}, {1000, 420});
    g.HomeScreenLevelProgressObject = progress->gameObject();
    g.levelText = ui.Label("LevelText", progress, {0.5f, 1}, {0, -50}, {700, 100}, "LEVEL 1", kHeadline, kText,
                           FontStyle::Bold);
    g.CurrentLevelImageref = ui.Picture("CurrentTheme", progress, {0, 0.5f}, {95, -40}, {160, 120},
                                        ScreenArt::ThemeThumb(Color::Hex(Look::kSkyDay), Color::Hex(Look::kWaterLight),
                                                              Color::Hex(Look::kStone)));
    g.NextLevelImageRef = ui.Picture("NextTheme", progress, {1, 0.5f}, {-95, -40}, {160, 120},
                                     ScreenArt::ThemeThumb(Color::Hex(Look::kSkyDusk), Color::Hex(Look::kWaterDeep),
                                                           Color::Hex(Look::kStoneEdge)));
    for (int i = 0; i < 5; ++i) {
        const Vec2 at{-240.0f + i * 120, -40};
        ui.Panel("DotBase" + std::to_string(i), progress, {0.5f, 0.5f}, at, {72, 72}, kPanel, ImageShape::Circle)
            ->raycastTarget = false;
        auto* dot = ui.Panel("Dot" + std::to_string(i), progress, {0.5f, 0.5f}, at, {56, 56}, kGold, ImageShape::Circle);
        dot->raycastTarget = false;
        g.feeledObjects.push_back(dot);
        g.feelleveltext.push_back(ui.Label("DotLevel" + std::to_string(i), progress, {0.5f, 0.5f},
                                           {at.x, at.y - 80}, {110, 60}, std::to_string(i + 1), kLabel, kSecondary));
    }

    auto* nameEdit = ui.Node("NameEdit", home, {0.5f, 0.5f}, {0, 120}, {700, 200});
    g.HomeScreenNameEditObject = nameEdit->gameObject();
    ui.Label("NameCaption", nameEdit, {0.5f, 1}, {0, -30}, {600, 60}, "Your name", kLabel, kSecondary);
    Image* fieldBg = ui.Panel("PlayerNameField", nameEdit, {0.5f, 0}, {0, 60}, {640, 110}, kPanel);
    fe.nameField = fieldBg->gameObject()->AddComponent<InputField>();
    fe.nameField->setTargetGraphic(fieldBg);
    fe.nameField->setCharacterLimit(12);
    Text* typed = ui.Label("Text", fieldBg->transform(), {0.5f, 0.5f}, {0, 0}, {600, 90}, "", kBody);
    typed->bestFit = false;
    fe.nameField->textComponent = typed;
    g.PlayerNameField = fe.nameField;
    fe.nameField->onEndEdit.Subscribe([&g](const std::string& name) { g.OnIFPlayerchangeName(name); });
    Hide(fe.nameField);

    fe.play = ui.MakeButton("PlayButton", home, {0.5f, 0}, {0, 470}, {600, 190}, "PLAY", true, kTitle);
    g.PlayButton = fe.play->gameObject();
    fe.shop = ui.MakeButton("ShopButton", home, {0, 0}, {190, 250}, {280, 120}, "Shop", false);
    auto* badge = ui.Panel("NewBadge", fe.shop->transform(), {1, 1}, {-10, -5}, {110, 56}, kRed);
    ui.Label("Label", badge->transform(), {0.5f, 0.5f}, {0, 0}, {100, 50}, "NEW", kLabel, kText, FontStyle::Bold);
    g.NewLargeObj = badge->gameObject();
    Hide(badge);

    auto* setting = ui.Panel("Settings", home, {0.5f, 0.5f}, {0, 0}, {820, 720}, kPanel);
    g.Setting = setting->gameObject();
    ui.Label("Caption", setting->transform(), {0.5f, 1}, {0, -80}, {700, 100}, "Settings", kHeadline, kText,
             FontStyle::Bold);
    ui.Label("HapticsCaption", setting->transform(), {0.5f, 1}, {-130, -260}, {400, 80}, "Vibration", kBody);
    auto* hapticBg = ui.Panel("HapticToggle", setting->transform(), {0.5f, 1}, {200, -260}, {150, 150},
                              kField);
    g.HapticImg = ui.Picture("Icon", hapticBg->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}, nullptr);
    fe.haptic = hapticBg->gameObject()->AddComponent<Button>();
    fe.haptic->setTargetGraphic(hapticBg);
    fe.privacy = ui.MakeButton("PrivacyButton", setting->transform(), {0.5f, 1}, {0, -440}, {520, 110}, "Privacy",
                               false);
    g.GDPRButton = fe.privacy->gameObject();
    Hide(fe.privacy);
    fe.settingsClose = ui.MakeButton("Close", setting->transform(), {0.5f, 0}, {0, 100}, {360, 120}, "Close", true);
    Hide(setting);
}

}  // namespace tp::screens
