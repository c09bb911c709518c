#include "content/ScreensContent.h"

#include <memory>
#include <string>

#include "content/ScreenArt.h"
#include "content/UpgradePanelContent.h"
#include "core/TroopType.h"
#include "frontend/CoinAnimationEvent.h"
#include "frontend/DestroyMe.h"
#include "frontend/EndScreen.h"
#include "frontend/FaceBookManager.h"
#include "frontend/GameplayUI.h"
#include "frontend/HapticManager.h"
#include "frontend/ScoreManager.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/runtime/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

// ---- the look ------------------------------------------------------------------------------------
const Color kPanel = [] { Color c = Color::Hex("#1C2333"); c.a = 0.92f; return c; }();
const Color kInk = Color::Hex("#1C2333");
const Color kText = Color::white();
const Color kSecondary = Color::Hex("#AEB6C8");
const Color kGold = Color::Hex("#FFC83D");
const Color kGreen = Color::Hex("#3DDC84");
const Color kRed = Color::Hex("#FF4D5E");
const Color kBlue = Color::Hex("#2F7BFF");
const Color kOrange = Color::Hex("#FF7A1A");
constexpr int kTitle = 96, kHeadline = 72, kBody = 44, kLabel = 36;

// ---- building blocks -----------------------------------------------------------------------------
// Positions are anchored: `anchor` is a point of the parent's rectangle (0..1 each
// way, origin bottom-left) and `pos` the element's centre offset from it.
// Either kind of parent handle will do.
struct Parent {
    Transform* t;
    Parent(Transform* x) : t(x) {}
    Parent(RectTransform* r) : t(r->transform()) {}
};

struct Ui {
    Scene& scene;

    RectTransform* Node(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        RectTransform* rt = RectTransform::Create(scene, name, parent.t);
        rt->setAnchors(anchor, anchor);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    RectTransform* Stretch(const std::string& name, Parent parent) {
        RectTransform* rt = RectTransform::Create(scene, name, parent.t);
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        rt->setAnchoredPosition({0, 0});
        return rt;
    }
    Image* Panel(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                 ImageShape shape = ImageShape::RoundedRect) {
        auto* img = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
        img->color = c;
        img->shape = shape;
        return img;
    }
    Image* Cover(const std::string& name, Parent parent, Color c) {
        auto* img = Stretch(name, parent)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Image* Picture(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   std::shared_ptr<tp::Picture> pic) {
        auto* img = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
        img->sprite = std::move(pic);
        img->preserveAspect = true;
        img->raycastTarget = false;
        return img;
    }
    Text* Label(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& s,
                int fontSize, Color c = kText, FontStyle style = FontStyle::Normal) {
        auto* t = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->color = c;
        t->fontStyle = style;
        t->alignment = TextAnchor::MiddleCenter;
        t->bestFit = true;
        t->minFontSize = fontSize / 2;
        t->wrap = true;
        t->raycastTarget = false;
        return t;
    }
    // Primary actions are gold with dark type; the others take the panel colour.
    Button* MakeButton(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& label, bool primary, int fontSize = kBody) {
        Image* bg = Panel(name, parent, anchor, pos, size, primary ? kGold : kPanel);
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->setTargetGraphic(bg);
        if (!label.empty())
            Label("Label", bg->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 24, size.y - 12}, label, fontSize,
                  primary ? kInk : kText, FontStyle::Bold);
        return b;
    }
};

void Hide(Component* c) { c->gameObject()->SetActive(false); }
void Hide(GameObject* go) { go->SetActive(false); }

std::shared_ptr<const AnimationClip> Clip(std::shared_ptr<AnimationClip> c) { return c; }

// The wheel's marker circles its rim once a second.
std::shared_ptr<const AnimatorController> SpinWheelController(float radius) {
    auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, true);
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 16; ++i) {
        float a = kPi / 2 - 2 * kPi * i / 16;
        keys.push_back({i / 16.0f, Vec3{radius * std::cos(a), radius * std::sin(a), 0}});
    }
    spin->AddCurve("Marker", AnimatedProperty::LocalPosition, std::move(keys));
    auto ctrl = std::make_shared<AnimatorController>("SpinWheel");
    ctrl->AddState("Spin", Clip(spin));
    return ctrl;
}

// The opponent's name pops as the plates come in.
std::shared_ptr<const AnimatorController> OpponentNameController() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    auto pop = std::make_shared<AnimationClip>("Opponent", 0.6f, false);
    pop->AddCurve("", AnimatedProperty::LocalScale,
                  {{0, Vec3::one()}, {1.8f, Vec3::one()}, {2.1f, Vec3{1.3f, 1.3f, 1}}, {2.5f, Vec3::one()}},
                  KeyInterpolation::Smooth);
    auto ctrl = std::make_shared<AnimatorController>("OpponentName");
    ctrl->AddState("Idle", Clip(idle));
    ctrl->AddState("Opponent", Clip(pop));
    return ctrl;
}

// Coins fly from the match total up to the balance; each landing pulses and the
// balance text is refreshed as the first coins arrive and again at the end.
constexpr int kFlyingCoins = 6;
std::shared_ptr<const AnimatorController> CoinFlightController(Vec2 from, Vec2 to) {
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, false);
    auto fly = std::make_shared<AnimationClip>("Fly", 1.3f, false);
    for (int i = 0; i < kFlyingCoins; ++i) {
        const std::string path = "Coin" + std::to_string(i);
        const float t0 = i * 0.08f, t1 = t0 + 0.2f, t2 = t0 + 0.75f;
        const Vec3 start{from.x + (i - 2.5f) * 40, from.y + (i % 2) * 30, 0};
        idle->AddCurve(path, AnimatedProperty::LocalScale, {{0, Vec3{0, 0, 1}}});
        fly->AddCurve(path, AnimatedProperty::LocalScale,
                      {{0, Vec3{0, 0, 1}}, {t0, Vec3{0, 0, 1}}, {t1, Vec3::one()}, {t2 - 0.05f, Vec3::one()},
                       {t2, Vec3{0, 0, 1}}});
        fly->AddCurve(path, AnimatedProperty::LocalPosition,
                      {{0, start}, {t1, start}, {t2, Vec3{to.x, to.y, 0}}}, KeyInterpolation::Smooth);
        fly->AddEvent(t2, "DoHaptic");
    }
    fly->AddEvent(0.75f, "UpdateScore");
    fly->AddEvent(1.3f, "UpdateScore");
    auto ctrl = std::make_shared<AnimatorController>("CoinFlight");
    ctrl->AddTrigger("Enable");
    ctrl->AddState("Idle", Clip(idle));
    ctrl->AddState("Fly", Clip(fly));
    ctrl->AddTransition(AnimatorController::kAnyState, "Fly").If("Enable");
    return ctrl;
}

// The loading cover stands for a moment, then lifts off the top of the screen.
std::shared_ptr<const AnimatorController> CoverController() {
    auto lift = std::make_shared<AnimationClip>("Lift", 0.9f, false);
    lift->AddCurve("", AnimatedProperty::LocalPosition, {{0, Vec3{}}, {0.35f, Vec3{}}, {0.9f, Vec3{0, 1920, 0}}},
                   KeyInterpolation::Smooth);
    auto ctrl = std::make_shared<AnimatorController>("LoadingCover");
    ctrl->AddState("Lift", Clip(lift));
    return ctrl;
}

// A "+N" floating over the battlefield where coins were earned; rises and goes.
// The root is placed unrotated; the label inside stands up to face the camera.
Template PointsUpTemplate() {
    return Template{"PointsUp", [](Scene& s) {
        GameObject* root = s.CreateObject("PointsUp");
        GameObject* board = s.CreateObject("Board", root->transform());
        auto* canvas = board->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        RectTransform::Of(board)->setSizeDelta({240, 110});
        board->transform()->setLocalScale(Vec3{0.008f, 0.008f, 0.008f});
        board->transform()->setLocalEulerAngles(Vec3{-70, 0, 0});
        Ui ui{s};
        ui.Panel("Back", board->transform(), {0.5f, 0.5f}, {0, 0}, {230, 104}, kPanel)->raycastTarget = false;
        ui.Label("Amount", board->transform(), {0.5f, 0.5f}, {0, 0}, {220, 100}, "+0", 80, kGold, FontStyle::Bold);
        root->AddComponent<DestroyMe>()->DestroyAfter = 1.2f;
        Tweens::MoveZ(root->transform(), -1.2f, 1.1f).SetRelative().SetEase(Ease::OutCubic);
        return root;
    }};
}

}  // namespace

FrontEnd ScreensContent::Build(Scene& scene, const ScreensData& data) {
    Ui ui{scene};
    FrontEnd fe;

    // ---- managers ----------------------------------------------------------------------------------
    fe.haptics = scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
    scene.CreateObject("FaceBookManager")->AddComponent<FaceBookManager>();
    fe.score = scene.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    ScoreManager& sm = *fe.score;
    sm.pointsUpTemplate = PointsUpTemplate();
    sm.pointsUpOffset = Vec3{0, 0, -1.5f};
    sm.CoinsSS = data.CoinsSS;
    sm.CoinsMM = data.CoinsMM;
    sm.CoinsLL = data.CoinsLL;
    sm.winningCoin = data.winningCoin;
    sm.unitCoinCount = data.unitCoinCount;

    fe.canvas = scene.CreateObject("FrontEnd");
    fe.canvas->AddComponent<Canvas>();
    RectTransform::Of(fe.canvas);
    fe.ui = fe.canvas->AddComponent<GameplayUI>();
    GameplayUI& g = *fe.ui;
    Transform* root = fe.canvas->transform();

    g.isDebugCohorateOn = data.isDebugCohorateOn;
    for (int t = 0; t <= int(TroopType::Ultimate); ++t) g.troopIcons.push_back(ScreenArt::TroopIcon(TroopType(t)));
    g.HapticOnSprite = ScreenArt::HapticIcon(true);
    g.HapticOffSprite = ScreenArt::HapticIcon(false);
    for (const auto& f : data.flags) g.flagSprites.push_back(ScreenArt::Flag(f.colors, f.vertical));
    g.dummyNames = data.dummyNames;
    g.GamePlayScreenObjectV15Delay = data.GamePlayScreenObjectV15Delay;
    g.MathingAnimationHalftime = data.MathingAnimationHalftime;
    g.MathingAnimationEase = data.MathingAnimationEase;
    g.NothanksX3Time = data.NothanksX3Time;
    g.coinAnimationdelay = data.coinAnimationdelay;
    g.gameEndPressedDelay = data.gameEndPressedDelay;
    g.gameEndX3PressedDelay = data.gameEndX3PressedDelay;
    g.startPosPlayername1 = data.startPosPlayername1;
    g.startPosPlayername2 = data.startPosPlayername2;
    g.startPosPlayernameVS = data.startPosPlayernameVS;
    g.targetPosPlayername1 = data.targetPosPlayername1;
    g.targetPosPlayername2 = data.targetPosPlayername2;
    g.targetPosPlayernameVS = data.targetPosPlayernameVS;
    const auto coin = ScreenArt::Coin();

    // ---- home screen -------------------------------------------------------------------------------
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
                                        ScreenArt::ThemeThumb(Color::Hex("#8FD3FF"), Color::Hex("#1FB5C9"),
                                                              Color::Hex("#D9D4C7")));
    g.NextLevelImageRef = ui.Picture("NextTheme", progress, {1, 0.5f}, {-95, -40}, {160, 120},
                                     ScreenArt::ThemeThumb(Color::Hex("#FFD9A8"), Color::Hex("#0E6F8C"),
                                                           Color::Hex("#BDB6A6")));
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
                              Color::Hex("#2A3347"));
    g.HapticImg = ui.Picture("Icon", hapticBg->transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}, nullptr);
    fe.haptic = hapticBg->gameObject()->AddComponent<Button>();
    fe.haptic->setTargetGraphic(hapticBg);
    fe.privacy = ui.MakeButton("PrivacyButton", setting->transform(), {0.5f, 1}, {0, -440}, {520, 110}, "Privacy",
                               false);
    g.GDPRButton = fe.privacy->gameObject();
    Hide(fe.privacy);
    fe.settingsClose = ui.MakeButton("Close", setting->transform(), {0.5f, 0}, {0, 100}, {360, 120}, "Close", true);
    Hide(setting);

    // ---- pre-match layer, upgrade panel, shop ---------------------------------------------------
    auto* preMatch = ui.Stretch("GamePlayScreen", root);
    g.GamePlayScreen = preMatch->gameObject();
    auto* hint = ui.Node("GamePlayScreenObject", preMatch, {0.5f, 0}, {0, 110}, {1000, 80});
    g.GamePlayScreenObject = hint->gameObject();
    ui.Label("Hint", hint, {0.5f, 0.5f}, {0, 0}, {1000, 70}, "Drag a charged troop onto a lane", kLabel, kSecondary);
    fe.upgrades = UpgradePanelContent::Build(scene, g, home->transform(), data.upgradePanel);

    auto* shop = ui.Cover("Shop", root, kPanel);
    g.ShopUIScreen = shop->gameObject();
    ui.Label("Caption", shop->transform(), {0.5f, 1}, {0, -240}, {900, 120}, "SHOP", kTitle, kText, FontStyle::Bold);
    ui.Label("Sub", shop->transform(), {0.5f, 1}, {0, -360}, {900, 80}, "Outfits for your troops", kBody, kSecondary);
    fe.shopHome = ui.MakeButton("HomeButton", shop->transform(), {0.5f, 0}, {0, 220}, {420, 150}, "HOME", true);
    Hide(shop);

    // ---- matching presentation ----------------------------------------------------------------------
    // No backdrop: the plates slide out over the starting match, and nothing here
    // may stand in the way of the first drags. The caption and the names being
    // "searched" ride on the VS plate.
    auto* matching = ui.Stretch("Matching", root);
    g.MatchingObject = matching->gameObject();
    Transform* mt = matching->transform();
    auto plate = [&](const std::string& name, Color c, Vec3 start, bool mine) {
        Image* bg = ui.Panel(name, mt, {0.5f, 0.5f}, {start.x, start.y}, {400, 320}, c);
        bg->raycastTarget = false;
        Image* flag = ui.Picture("Flag", bg->transform(), {0.5f, 1}, {0, -100}, {180, 120},
                                 mine ? g.flagSprites.front() : nullptr);
        Text* label = ui.Label("Name", bg->transform(), {0.5f, 0}, {0, 80}, {370, 90}, "", kBody, kText, FontStyle::Bold);
        (mine ? g.GameplayerFlagimage : g.GameOpponentflagimage).push_back(flag);
        (mine ? g.GameplayerNametext : g.GameOpponentNameText).push_back(label);
        return bg->rectTransform();
    };
    g.Playername1 = plate("Playername1", kBlue, g.startPosPlayername1, true);
    g.Playername2 = plate("Playername2", kOrange, g.startPosPlayername2, false);
    auto* oppName = g.GameOpponentNameText.front()->gameObject()->AddComponent<Animator>();
    oppName->setRuntimeAnimatorController(OpponentNameController());
    g.opponentNameAnimator = oppName;
    Image* vs = ui.Panel("PlayernameVS", mt, {0.5f, 0.5f}, {g.startPosPlayernameVS.x, g.startPosPlayernameVS.y},
                         {170, 170}, kGold, ImageShape::Circle);
    vs->raycastTarget = false;
    ui.Label("VS", vs->transform(), {0.5f, 0.5f}, {0, 0}, {150, 120}, "VS", kHeadline, kInk, FontStyle::Bold);
    Image* searching = ui.Panel("Searching", vs->transform(), {0.5f, 0.5f}, {0, 470}, {760, 380}, kPanel);
    searching->raycastTarget = false;
    ui.Label("Caption", searching->transform(), {0.5f, 1}, {0, -60}, {700, 100}, "MATCHING", kHeadline, kText,
             FontStyle::Bold);
    for (int i = 0; i < 4; ++i)
        g.dummynamesText.push_back(ui.Label("Name" + std::to_string(i), searching->transform(), {0.5f, 1},
                                            {0, -150.0f - i * 56}, {700, 54}, "", kLabel, kSecondary));
    g.PlayernameVS = vs->rectTransform();
    Hide(matching);

    // ---- countdown -------------------------------------------------------------------------------------
    auto* countdown = ui.Stretch("Countdown", root);
    g.cdown = ui.Label("Digit", countdown, {0.5f, 0.5f}, {0, -330}, {500, 420}, "3", 340, kGold, FontStyle::Bold);
    Hide(countdown);

    // ---- in-match layer ----------------------------------------------------------------------------------
    auto* inMatch = ui.Stretch("InMatch", root);
    g.GamePlayScreenObjectV15 = inMatch->gameObject();
    auto* pill = ui.Panel("MatchCoins", inMatch, {0, 1}, {150, -330}, {250, 84}, kPanel);
    ui.Picture("Coin", pill->transform(), {0, 0.5f}, {45, 0}, {56, 56}, coin);
    sm.CurrenLevelScoreText.push_back(ui.Label("Amount", pill->transform(), {0.5f, 0.5f}, {25, 0}, {160, 70}, "+0",
                                               kLabel, kGold, FontStyle::Bold));
    fe.restart = ui.MakeButton("RestartButton", inMatch, {1, 1}, {-130, -330}, {220, 84}, "Restart", false, kLabel);
    Hide(inMatch);

    // ---- overlays: notification, spin wheel --------------------------------------------------------
    g.notification = ui.Panel("Notification", root, {0.5f, 1}, {0, -450}, {900, 110}, kPanel);
    g.notification->raycastTarget = false;
    ui.Label("Text", g.notification->transform(), {0.5f, 0.5f}, {0, 0}, {860, 90}, "", kBody);
    Hide(g.notification);

    Image* wheel = ui.Panel("SpinWheel", root, {1, 0}, {-85, 760}, {130, 130}, Color{1, 0.78f, 0.24f, 0.35f},
                            ImageShape::Circle);
    wheel->raycastTarget = false;
    ui.Panel("Marker", wheel->transform(), {0.5f, 0.5f}, {0, 50}, {30, 30}, kGold, ImageShape::Circle)
        ->raycastTarget = false;
    auto* wheelAnim = wheel->gameObject()->AddComponent<Animator>();
    wheelAnim->setRuntimeAnimatorController(SpinWheelController(50));
    g.spinwheel = wheel->gameObject();
    Hide(wheel);

    // ---- end of a match: backdrop, end cards, result screens, coin flight -------------------------
    auto* over = ui.Cover("GameOverScreen", root, Color{0, 0, 0, 0.5f});
    g.GameOverScreen = over->gameObject();
    auto* overBalance = ui.Panel("Balance", over->transform(), {1, 1}, {-190, -90}, {320, 100}, kPanel);
    ui.Picture("Coin", overBalance->transform(), {0, 0.5f}, {55, 0}, {70, 70}, coin);
    sm.AllScoreText.push_back(ui.Label("Amount", overBalance->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}, "0", kBody,
                                       kGold, FontStyle::Bold));
    Hide(over);

    auto* cards = ui.Stretch("EndCards", root);
    fe.endScreen = cards->gameObject()->AddComponent<EndScreen>();
    auto card = [&](const std::string& name, Color c, const std::string& headline) {
        Image* ribbon = ui.Panel(name, cards, {0.5f, 0.5f}, {0, 560}, {860, 230}, c);
        ribbon->raycastTarget = false;
        ribbon->transform()->setLocalScale(Vec3{0.2f, 0.2f, 1});
        Image* head = ui.Panel("Headline", ribbon->transform(), {0.5f, 0.5f}, {0, 0}, {700, 150}, kPanel);
        head->raycastTarget = false;
        head->transform()->setLocalScale(Vec3{0, 0, 1});
        ui.Label("Text", head->transform(), {0.5f, 0.5f}, {0, 0}, {680, 140}, headline, kTitle, kText, FontStyle::Bold);
        Hide(head);
        Hide(ribbon);
        fe.endScreen->gameEndCard.push_back(ribbon->gameObject());
        fe.endScreen->gameText.push_back(head);
        fe.endScreen->textSize.push_back(Vec3{1, 1, 1});
    };
    card("WinCard", kGreen, "VICTORY");
    card("LoseCard", kRed, "DEFEAT");
    fe.endScreen->endCardScale = Vec3{1, 1, 1};

    auto* win = ui.Stretch("WinnerScreen", root);
    g.WinnerScreen = win->gameObject();
    g.WinText = ui.Label("WinText", win, {0.5f, 0.5f}, {0, 250}, {900, 110}, "Well played!", kHeadline, kText,
                         FontStyle::Bold);
    ui.Picture("Coin", win, {0.5f, 0.5f}, {-150, 60}, {110, 110}, coin);
    sm.CurrenLevelScoreText.push_back(
        ui.Label("MatchCoins", win, {0.5f, 0.5f}, {60, 60}, {360, 130}, "+0", kTitle, kGold, FontStyle::Bold));
    fe.x3 = ui.MakeButton("X3Button", win, {0.5f, 0.5f}, {0, -200}, {640, 170}, "x3 COINS", true, kHeadline);
    ui.Label("Video", fe.x3->transform(), {0.5f, 0}, {0, -40}, {600, 50}, "watch a short video", kLabel, kSecondary);
    g.X3Button = fe.x3->gameObject();
    fe.noThanks = ui.MakeButton("NoThanks", win, {0.5f, 0.5f}, {0, -420}, {440, 110}, "No thanks", false);
    g.NothanksX3Button = fe.noThanks->gameObject();
    Hide(win);

    auto* lose = ui.Stretch("LoseScreen", root);
    g.LoseScreen = lose->gameObject();
    ui.Label("Headline", lose, {0.5f, 0.5f}, {0, 250}, {900, 110}, "So close!", kHeadline, kText, FontStyle::Bold);
    ui.Picture("Coin", lose, {0.5f, 0.5f}, {-150, 60}, {110, 110}, coin);
    sm.CurrenLevelScoreText.push_back(
        ui.Label("MatchCoins", lose, {0.5f, 0.5f}, {60, 60}, {360, 130}, "+0", kTitle, kGold, FontStyle::Bold));
    fe.loseContinue = ui.MakeButton("Continue", lose, {0.5f, 0.5f}, {0, -240}, {560, 160}, "CONTINUE", true, kHeadline);
    Hide(lose);

    auto* flight = ui.Stretch("CoinFlight", root);
    for (int i = 0; i < kFlyingCoins; ++i) {
        Image* c = ui.Picture("Coin" + std::to_string(i), flight, {0.5f, 0.5f}, {0, 0}, {76, 76}, coin);
        c->transform()->setLocalScale(Vec3{0, 0, 1});
    }
    auto* coinAnim = flight->gameObject()->AddComponent<Animator>();
    coinAnim->setRuntimeAnimatorController(CoinFlightController({0, 60}, {1080.0f / 2 - 190 - 105, 1920.0f / 2 - 90}));
    flight->gameObject()->AddComponent<CoinAnimationEvent>();
    g.coinAnimator = coinAnim;

    // First-merge pop-ups stop time: nothing may cover them.
    auto popup = [&](const std::string& name, const std::string& caption, const std::string& body, Button*& close) {
        Image* dim = ui.Cover(name, root, Color{0, 0, 0, 0.55f});
        Image* card = ui.Panel("Card", dim->transform(), {0.5f, 0.5f}, {0, 80}, {880, 640}, kPanel);
        ui.Label("Caption", card->transform(), {0.5f, 1}, {0, -100}, {800, 110}, caption, kHeadline, kGold,
                 FontStyle::Bold);
        ui.Label("Body", card->transform(), {0.5f, 0.5f}, {0, 20}, {780, 200}, body, kBody);
        close = ui.MakeButton("OK", card->transform(), {0.5f, 0}, {0, 110}, {360, 130}, "OK", true);
        Hide(dim);
        return dim->gameObject();
    };
    g.SmallMergePopup = popup("SmallMergePopup", "MERGE!", "Two Small troops in a row make one Medium troop.",
                              fe.closeSmallMerge);
    g.MediumMergePopup = popup("MediumMergePopup", "MERGE!", "Two Medium troops in a row make one Large troop.",
                               fe.closeMediumMerge);
    g.SmallToLargeMergePopup = popup("SmallToLargeMergePopup", "GIANT!", "Two Large troops make a giant for a while.",
                                     fe.closeSmallToLargeMerge);

    // ---- reward progress, black cover, loading cover ---------------------------------------------
    auto* reward = ui.Cover("RewardScreen", root, kPanel);
    g.RewardUIScreen = reward->gameObject();
    ui.Label("Caption", reward->transform(), {0.5f, 0.5f}, {0, 420}, {900, 120}, "NEW OUTFIT", kTitle, kGold,
             FontStyle::Bold);
    Image* bar = ui.Panel("Bar", reward->transform(), {0.5f, 0.5f}, {0, 150}, {760, 70}, Color::Hex("#2A3347"));
    Image* fill = ui.Panel("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {760, 70}, kGreen);
    fill->type = ImageType::Filled;
    fill->setFillAmount(0);
    fe.rewardOk = ui.MakeButton("OK", reward->transform(), {0.5f, 0.5f}, {0, -250}, {400, 150}, "OK", true);
    Hide(reward);

    g.blackScreen = ui.Cover("BlackScreen", root, Color::black())->gameObject();
    Hide(g.blackScreen);

    Image* cover = ui.Cover("LoadingFadeIn", root, Color::Hex("#1C2333"));
    ui.Label("Title", cover->transform(), {0.5f, 0.5f}, {0, 0}, {900, 140}, "TIDEPUSH", kTitle, kText, FontStyle::Bold);
    cover->gameObject()->AddComponent<Animator>()->setRuntimeAnimatorController(CoverController());
    g.LoadingFadeIn = cover->gameObject();

    // ---- which control calls what ----------------------------------------------------------------------
    fe.play->onClick.Subscribe([&g] { g.OnPlayButtonClicked(); });
    fe.shop->onClick.Subscribe([&g] { g.OnShopButtonClicked(); });
    fe.shopHome->onClick.Subscribe([&g] { g.OnHomeButtonClicked(); });
    fe.settings->onClick.Subscribe([&g] { g.OnSettingPressed(); });
    fe.settingsClose->onClick.Subscribe([&g] { g.OnSettingPressed(); });
    fe.haptic->onClick.Subscribe([&g] { g.OnHapticPressed(); });
    fe.privacy->onClick.Subscribe([&g] { g.PrivacyPolicy(); });
    fe.restart->onClick.Subscribe([&g] { g.Restart(); });
    fe.x3->onClick.Subscribe([&g] { g.X3PlayAgainClcicked(); });
    fe.noThanks->onClick.Subscribe([&g] { g.PlayAgainClicked(); });
    fe.loseContinue->onClick.Subscribe([&g] { g.PlayAgainClicked(); });
    fe.rewardOk->onClick.Subscribe([&g] { g.OnRewardOKClicked(); });
    fe.closeSmallMerge->onClick.Subscribe([&g] { g.CloseSmallFirstMergedPopUp(); });
    fe.closeMediumMerge->onClick.Subscribe([&g] { g.CloseMediumFirstMergedPopUp(); });
    fe.closeSmallToLargeMerge->onClick.Subscribe([&g] { g.CloseSmallToLargeMergedPopUp(); });
    return fe;
}

}  // namespace tp
