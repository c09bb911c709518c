/*
 * Builds the complete front end into a scene in one pass: managers first, then the canvas and its
 * GameplayUI, then one builder call per group of screens, and the button subscriptions last. The
 * builders share a ScreenContext that ties together the authored data, the FrontEnd result, the
 * GameplayUI and the score manager, and they store the controls they make in that result. The
 * order of calls matters, because the subscriptions dereference button pointers that stay null
 * until the builders have run, and because sibling order decides which screen covers which.
 */
#include "content/ScreensContent.h"

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/ScreenArt.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenKit.h"
#include "core/GameSounds.h"
#include "core/TroopType.h"
#include "frontend/DestroyMe.h"
#include "frontend/FaceBookManager.h"
#include "frontend/GameplayUI.h"
#include "frontend/HapticManager.h"
#include "frontend/RewardManager.h"
#include "frontend/ScoreManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace tp {
using namespace screens;
namespace {

// A "+N" floating over the battlefield where coins were earned; rises and goes.
// The root is placed unrotated; the label inside stands up to face the camera.
Template PointsUpTemplate() {
    // Nothing is created at this point: the objects are made when the template's function is run
    // with a scene. The lambda captures nothing, so the template can be kept and run again without
    // depending on this call.
    return Template{"PointsUp", [](Scene& s) {
        GameObject* root = s.CreateObject("PointsUp");
        GameObject* board = s.CreateObject("Board", root->transform());
        auto* canvas = board->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        RectTransform::Of(board)->setSizeDelta({240, 110});
        // Brings canvas units down to world units: 240 by 110 at 0.008 is a board of 1.92 by 0.88.
        board->transform()->setLocalScale(Vec3{0.008f, 0.008f, 0.008f});
        board->transform()->setLocalEulerAngles(Vec3{-70, 0, 0});
        Ui ui{s};
        ui.Panel("Back", board->transform(), {0.5f, 0.5f}, {0, 0}, {230, 104}, kPanel)->raycastTarget = false;
        ui.Label("Amount", board->transform(), {0.5f, 0.5f}, {0, 0}, {220, 100}, "+0", 80, kGold, FontStyle::Bold);
        // Slightly longer than the 1.1 seconds of the move below, so the label finishes its rise
        // before it goes.
        root->AddComponent<DestroyMe>()->DestroyAfter = 1.2f;
        // Relative, so each label travels 1.2 towards negative z from its own place. An absolute
        // target would draw all of them to the same z, wherever the coins were earned.
        Tweens::MoveZ(root->transform(), -1.2f, 1.1f).SetRelative().SetEase(Ease::OutCubic);
        return root;
    }};
}

}  // namespace

FrontEnd ScreensContent::Build(Scene& scene, const ScreensData& data) {
    // Without any content the build still runs, with an empty table for its texts. The table is
    // static because the other overload takes it by reference.
    const auto content = Content::CurrentOrDefault();
    static const StringTable kNone;
    return Build(scene, data, content ? content->strings : kNone);
}

FrontEnd ScreensContent::Build(Scene& scene, const ScreensData& data, const StringTable& strings) {
    // A static of Button, so this one assignment serves the buttons of all the screens built
    // below.
    Button::clickSound = std::string(GameSounds::Name(GameSound::Button));
    Ui ui{scene};
    FrontEnd fe;

    // ---- managers ----------------------------------------------------------------------------------
    fe.haptics = scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
    // The one manager whose pointer is not handed back in the FrontEnd; it is reached through the
    // scene.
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

    fe.rewards = scene.CreateObject("RewardManager")->AddComponent<RewardManager>();

    fe.canvas = scene.CreateObject("FrontEnd");
    fe.canvas->AddComponent<Canvas>();
    RectTransform::Of(fe.canvas);
    fe.ui = fe.canvas->AddComponent<GameplayUI>();
    GameplayUI& g = *fe.ui;
    Transform* root = fe.canvas->transform();

    g.isDebugCohorateOn = data.isDebugCohorateOn;
    // An icon's index is the integer value of its TroopType, so the push order must follow the
    // enum from 0. Ultimate is taken as the last value: a type added after it would get no icon
    // until this bound is moved.
    for (int t = 0; t <= int(TroopType::Ultimate); ++t) g.troopIcons.push_back(ScreenArt::TroopIcon(TroopType(t)));
    g.HapticOnSprite = ScreenArt::HapticIcon(true);
    g.HapticOffSprite = ScreenArt::HapticIcon(false);
    // Keeps the order of data.flags, so an index into flagSprites is also an index into the
    // authored flags.
    for (const auto& f : data.flags) g.flagSprites.push_back(ScreenArt::Flag(f.colors, f.vertical));
    g.dummyNames = data.dummyNames;
    // Read once, and used both for the fixed texts below and for the TextOf handed to the
    // builders, so the screens of one build all speak the same language.
    const Language language = lang::Current();
    g.texts.levelPrefix = strings.Get("game.LevelPrefix", language);
    g.texts.upgradeLevelPrefix = strings.Get("game.UpgradeLevelPrefix", language);
    g.texts.waitingForPlayers = strings.Get("game.WaitingForPlayers", language);
    g.texts.firstWin = strings.Get("game.FirstWin", language);
    g.texts.defaultName = strings.Get("game.DefaultName", language);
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

    ScreenContext c{ui, data, fe, g, sm, root, coin, BoxOf{data}, TextOf{strings, language}};
    BuildHomeScreen(c);
    BuildPreMatchScreens(c);
    BuildUpgradePanel(c);
    // The settings panel opens over the whole home screen: the upgrade panel and the
    // pre-match layer, both built after it, go under it.
    g.Setting->transform()->SetParent(root, false);
    // Runs after the builders above have set both g.Setting and g.GamePlayScreen, since neither
    // pointer is checked. The index is read from the sibling order of this moment: with
    // GamePlayScreen as child 2, Setting becomes child 3. Moving this call behind the later
    // builders would leave the panel's place dependent on what they insert.
    g.Setting->transform()->SetSiblingIndex(g.GamePlayScreen->transform()->GetSiblingIndex() + 1);
    BuildMatchingScreen(c);
    BuildCountdown(c);
    BuildInMatchLayer(c);
    BuildSidePanels(c);
    BuildOverlays(c);
    BuildMatchEndScreens(c);
    BuildMergePopups(c);
    BuildRewardAndCovers(c);
    // The camera's own moves into the shop and onto a completed reward.
    if (Camera* cam = scene.FindObjectOfType<Camera>(true))
        if (Transform* mount = cam->transform()->parent()) g.CameraShopAnimator = mount->gameObject()->GetComponent<Animator>();

    // ---- which control calls what ----------------------------------------------------------------------
    fe.play->onClick.Subscribe([&g] { g.OnPlayButtonClicked(); });
    // The handlers refer to the GameplayUI component itself, not to the local FrontEnd, so they
    // stay valid after fe is returned by value. They must not outlive that component.
    fe.shop->onClick.Subscribe([&g] { g.OnShopButtonClicked(); });
    fe.shopHome->onClick.Subscribe([&g] { g.OnHomeButtonClicked(); });
    fe.settings->onClick.Subscribe([&g] { g.OnSettingPressed(); });
    // Opening and closing share one handler, which cannot tell from the call which of the two
    // buttons was pressed.
    fe.settingsClose->onClick.Subscribe([&g] { g.OnSettingPressed(); });
    fe.haptic->onClick.Subscribe([&g] { g.OnHapticPressed(); });
    fe.privacy->onClick.Subscribe([&g] { g.PrivacyPolicy(); });
    fe.restart->onClick.Subscribe([&g] { g.Restart(); });
    fe.x3->onClick.Subscribe([&g] { g.X3PlayAgainClcicked(); });
    fe.noThanks->onClick.Subscribe([&g] { g.PlayAgainClicked(); });
    // Leaving a lost match and declining the triple reward take the same path; only the x3 button
    // has its own handler.
    fe.loseContinue->onClick.Subscribe([&g] { g.PlayAgainClicked(); });
    fe.rewardOk->onClick.Subscribe([&g] { g.OnRewardOKClicked(); });
    // Copies the pointer into the lambda. Capturing fe by reference instead would dangle, because
    // fe is a local of this function.
    fe.rewardUseNow->onClick.Subscribe([rm = fe.rewards] { rm->OnRewardUseNowClicked(); });
    fe.closeSmallMerge->onClick.Subscribe([&g] { g.CloseSmallFirstMergedPopUp(); });
    fe.closeMediumMerge->onClick.Subscribe([&g] { g.CloseMediumFirstMergedPopUp(); });
    fe.closeSmallToLargeMerge->onClick.Subscribe([&g] { g.CloseSmallToLargeMergedPopUp(); });
    return fe;
}

}  // namespace tp
