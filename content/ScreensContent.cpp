/*
 * Builds the whole front end in one pass: it creates the manager objects, copies the authored
 * values and texts into them, lets a ScreenBuilder lay out the screens under one canvas, then
 * connects the buttons to their handlers. The builder steps share one FrontEnd value, which they
 * fill with the controls that the wiring at the end dereferences, so the wiring has to come last.
 * The order of the steps also matters because the settings panel is placed by its position among
 * its siblings. The shorter Build only chooses the string table and forwards to the other.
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
#include "frontend/AskFirst.h"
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
    // The lambda captures nothing and makes its objects only when it is run, in the scene it is
    // handed, so the stored template does not depend on the scene being built here.
    return Template{"PointsUp", [](Scene& s) {
        GameObject* root = s.CreateObject("PointsUp");
        GameObject* board = s.CreateObject("Board", root->transform());
        auto* canvas = board->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        RectTransform::Of(board)->setSizeDelta({240, 110});
        // Brings the canvas from pixels to world units: 240 x 110 times 0.008 gives a board of
        // 1.92 x 0.88.
        board->transform()->setLocalScale(Vec3{0.008f, 0.008f, 0.008f});
        board->transform()->setLocalEulerAngles(Vec3{-70, 0, 0});
        Ui ui{s};
        ui.Panel("Back", board->transform(), {0.5f, 0.5f}, {0, 0}, {230, 104}, kPanel)->raycastTarget = false;
        ui.Label("Amount", board->transform(), {0.5f, 0.5f}, {0, 0}, {220, 100}, "+0", 80, kGold, FontStyle::Bold);
        root->AddComponent<DestroyMe>()->DestroyAfter = 1.2f;
        // The move is relative, so the label rises from wherever it was placed. Its 1.1 stays
        // under the 1.2 set in DestroyAfter, which lets the rise finish before the object goes;
        // change the two together.
        Tweens::MoveZ(root->transform(), -1.2f, 1.1f).SetRelative().SetEase(Ease::OutCubic);
        return root;
    }};
}

}  // namespace

FrontEnd ScreensContent::Build(Scene& scene, const ScreensData& data) {
    // Kept in a local for the whole call, since the other Build takes the table by reference.
    const auto content = Content::CurrentOrDefault();
    // Static, and of the same type as the content's table, so the choice below yields a reference
    // to one of the two and copies neither. It is the empty table used when no content is
    // installed.
    static const StringTable kNone;
    return Build(scene, data, content ? content->strings : kNone);
}

FrontEnd ScreensContent::Build(Scene& scene, const ScreensData& data, const StringTable& strings) {
    // A static of Button, so this one assignment applies to buttons in general and is made before
    // the screens create theirs.
    Button::clickSound = std::string(GameSounds::Name(GameSound::Button));
    Ui ui{scene};
    FrontEnd frontEnd;

    // ---- managers ----------------------------------------------------------------------------------
    frontEnd.haptics = scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
    scene.CreateObject("FaceBookManager")->AddComponent<FaceBookManager>();
    frontEnd.score = scene.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    ScoreManager& score = *frontEnd.score;
    score.pointsUpTemplate = PointsUpTemplate();
    score.pointsUpOffset = Vec3{0, 0, -1.5f};
    score.CoinsSS = data.CoinsSS;
    score.CoinsMM = data.CoinsMM;
    score.CoinsLL = data.CoinsLL;
    score.winningCoin = data.winningCoin;
    score.unitCoinCount = data.unitCoinCount;

    frontEnd.rewards = scene.CreateObject("RewardManager")->AddComponent<RewardManager>();

    frontEnd.canvas = scene.CreateObject("FrontEnd");
    frontEnd.canvas->AddComponent<Canvas>();
    RectTransform::Of(frontEnd.canvas);
    frontEnd.ui = frontEnd.canvas->AddComponent<GameplayUI>();
    GameplayUI& gameplay = *frontEnd.ui;
    Transform* root = frontEnd.canvas->transform();

    gameplay.isDebugCohorateOn = data.isDebugCohorateOn;
    // Icons are looked up by position, so the one at index t has to belong to TroopType(t). The
    // loop includes Ultimate and relies on the enumerators running from 0 to it without gaps.
    for (int t = 0; t <= int(TroopType::Ultimate); ++t) gameplay.troopIcons.push_back(ScreenArt::TroopIcon(TroopType(t)));
    gameplay.HapticOnSprite = ScreenArt::HapticIcon(true);
    gameplay.HapticOffSprite = ScreenArt::HapticIcon(false);
    // Keeps the order of data.flags, so index i means the same flag in both lists.
    for (const auto& f : data.flags) gameplay.flagSprites.push_back(ScreenArt::Flag(f.colors, f.vertical));
    // Read once, so that the opponent names, the texts below and the labels made by the builder
    // all use the same language.
    const Language language = lang::Current();
    // at() throws if there is no pool under this name. Data that went through
    // ScreensData::FromJson has exactly the pools zh and en, so another language needs a pool
    // there first.
    gameplay.dummyNames = data.dummyNames.at(lang::Name(language));
    gameplay.texts.levelPrefix = strings.Get("game.LevelPrefix", language);
    gameplay.texts.upgradeLevelPrefix = strings.Get("game.UpgradeLevelPrefix", language);
    gameplay.texts.waitingForPlayers = strings.Get("game.WaitingForPlayers", language);
    gameplay.texts.firstWin = strings.Get("game.FirstWin", language);
    gameplay.texts.defaultName = strings.Get("game.DefaultName", language);
    gameplay.GamePlayScreenObjectV15Delay = data.GamePlayScreenObjectV15Delay;
    gameplay.MathingAnimationHalftime = data.MathingAnimationHalftime;
    gameplay.MathingAnimationEase = data.MathingAnimationEase;
    gameplay.NothanksX3Time = data.NothanksX3Time;
    gameplay.coinAnimationdelay = data.coinAnimationdelay;
    gameplay.gameEndPressedDelay = data.gameEndPressedDelay;
    gameplay.gameEndX3PressedDelay = data.gameEndX3PressedDelay;
    gameplay.homeMusicAfterSting = data.homeMusicAfterSting;
    gameplay.startPosPlayername1 = data.startPosPlayername1;
    gameplay.startPosPlayername2 = data.startPosPlayername2;
    gameplay.startPosPlayernameVS = data.startPosPlayernameVS;
    gameplay.targetPosPlayername1 = data.targetPosPlayername1;
    gameplay.targetPosPlayername2 = data.targetPosPlayername2;
    gameplay.targetPosPlayernameVS = data.targetPosPlayernameVS;
    const auto coin = ScreenArt::Coin();

    // frontEnd goes in with its control pointers still null; the Build steps below set them.
    ScreenBuilder build{{ui, data, frontEnd, gameplay, score, root, coin, BoxOf{data}, TextOf{strings, language}}};
    build.BuildHomeScreen();
    build.BuildPreMatchScreens();
    build.BuildUpgradePanel();
    // The settings panel opens over the whole home screen: the upgrade panel and the
    // pre-match layer, both built after it, go under it.
    gameplay.Setting->transform()->SetParent(root, false);
    // Needs GamePlayScreen to exist already, and reads its index only after the panel has been
    // moved under root. With GamePlayScreen at index 4 the panel goes to 5, directly above it.
    gameplay.Setting->transform()->SetSiblingIndex(gameplay.GamePlayScreen->transform()->GetSiblingIndex() + 1);
    build.BuildMatchingScreen();
    build.BuildCountdown();
    build.BuildInMatchLayer();
    build.BuildSidePanels();
    build.BuildOverlays();
    build.BuildMatchEndScreens();
    build.BuildMergePopups();
    build.BuildRewardAndCovers();
    // The camera's own moves into the shop and onto a completed reward.
    if (Camera* cam = scene.FindObjectOfType<Camera>(true))
        if (Transform* mount = cam->transform()->parent()) gameplay.CameraShopAnimator = mount->gameObject()->GetComponent<Animator>();

    // ---- which control calls what ----------------------------------------------------------------------
    frontEnd.play->onClick.Subscribe([&gameplay] { gameplay.OnPlayButtonClicked(); });
    // gameplay refers to the component itself, so these handlers stay valid after this function
    // returns, for as long as that component lives.
    frontEnd.shop->onClick.Subscribe([&gameplay] { gameplay.OnShopButtonClicked(); });
    frontEnd.shopHome->onClick.Subscribe([&gameplay] { gameplay.OnHomeButtonClicked(); });
    frontEnd.settings->onClick.Subscribe([&gameplay] { gameplay.OnSettingPressed(); });
    // Opening and closing share one handler, so OnSettingPressed has to work out for itself which
    // of the two is meant.
    frontEnd.settingsClose->onClick.Subscribe([&gameplay] { gameplay.OnSettingPressed(); });
    frontEnd.haptic->onClick.Subscribe([&gameplay] { gameplay.OnHapticPressed(); });
    frontEnd.privacy->onClick.Subscribe([&gameplay] { gameplay.PrivacyPolicy(); });
    // The restart button does not call Restart directly: its click goes to AskFirst::Press, and
    // Restart is attached only to the confirmation.
    frontEnd.restartAsk->onConfirmed = [&gameplay] { gameplay.Restart(); };
    // Copies the pointer, because frontEnd is a local here and a captured reference to it would
    // dangle once the function returns.
    frontEnd.restart->onClick.Subscribe([ask = frontEnd.restartAsk] { ask->Press(); });
    frontEnd.x3->onClick.Subscribe([&gameplay] { gameplay.X3PlayAgainClcicked(); });
    frontEnd.noThanks->onClick.Subscribe([&gameplay] { gameplay.PlayAgainClicked(); });
    frontEnd.loseContinue->onClick.Subscribe([&gameplay] { gameplay.PlayAgainClicked(); });
    frontEnd.rewardOk->onClick.Subscribe([&gameplay] { gameplay.OnRewardOKClicked(); });
    // Handled by the RewardManager, unlike the OK button above, which goes through GameplayUI.
    frontEnd.rewardUseNow->onClick.Subscribe([rm = frontEnd.rewards] { rm->OnRewardUseNowClicked(); });
    frontEnd.closeSmallMerge->onClick.Subscribe([&gameplay] { gameplay.CloseSmallFirstMergedPopUp(); });
    frontEnd.closeMediumMerge->onClick.Subscribe([&gameplay] { gameplay.CloseMediumFirstMergedPopUp(); });
    frontEnd.closeSmallToLargeMerge->onClick.Subscribe([&gameplay] { gameplay.CloseSmallToLargeMergedPopUp(); });
    // The struct is copied out, but its pointers own nothing: they refer to objects in the scene
    // and are good only while those exist.
    return frontEnd;
}

}  // namespace tp
