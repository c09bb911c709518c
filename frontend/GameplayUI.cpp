/*
 * Drives the screens around a match: home, shop and upgrade panel, the countdown, and the result
 * cards. Play runs a chain of timed sequences from OnPlayButtonClicked through
 * HomeCountDownAnimation to StartCountdown, which starts the match; the GAME_OVER state then
 * starts GameOverDelayed, and the player's next press leads to the reward screen or a scene
 * reload. One-way flags such as playStarted_, gameOverStarted_, playAgainStarted_ and x3Paid_ keep
 * repeated taps and events from running a step twice. The upgrade panel works beside this on the
 * saved levels and coin balance, and must be refreshed after either changes.
 */
#include "frontend/GameplayUI.h"

#include <algorithm>
#include <string>

#include "core/BySize.h"
#include "core/GameSounds.h"
#include "battlefield/CameraController.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "platform/settings/SettingsStore.h"
#include "core/GameState.h"
#include "core/Globals.h"
#include "match/LevelManager_Game.h"
#include "core/Saturating.h"
#include "core/TroopType.h"
#include "core/UpgradeLevels.h"
#include "core/LevelData.h"
#include "deployment/ThemeManager.h"
#include "frontend/FadeManager.h"
#include "frontend/HapticManager.h"
#include "frontend/MergePopup.h"
#include "frontend/ScoreManager.h"
#include "frontend/SpinWheel.h"
#include "frontend/ScreenFlowPorts.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// Authored references may be left empty by a smaller scene (tests, tools); every
// touch of one goes through these.
void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}
void SetSprite(Image* img, const std::shared_ptr<Picture>& pic) {
    if (img) img->sprite = pic;
}
PublisherSdk& Sdk() { return PublisherSdk::Instance(); }
/// The theme of this level (or of the level five ahead); null without themes, when
/// the authored colours and pictures stay.
const themedata* CurrentTheme(bool next) {
    const ThemeManager* tm = ThemeManager::Instance;
    if (!tm) return nullptr;
    const int i = next ? tm->NextThemeIndex : tm->currentThemeIndex;
    // An index outside LevelObjects also gives null, so callers have a single pointer to check
    // before they use a theme.
    return i >= 0 && i < int(tm->LevelObjects.size()) ? &tm->LevelObjects[size_t(i)] : nullptr;
}
// Counted from 0: the level tests in this file use this number, while the player is shown one
// more.
int LevelIndex() { return LevelManager_Game::GetCurrentLevel(); }

// Slides a plate's anchored position to (x, y) of `to`.
void SlidePlate(RectTransform* plate, Vec3 to, float seconds, Ease ease) {
    if (!plate) return;
    Tweens::To([plate] { return plate->anchoredPosition(); },
               [plate](Vec2 v) { plate->setAnchoredPosition(v); }, Vec2{to.x, to.y}, seconds)
        .SetEase(ease)
        .SetTarget(static_cast<Component*>(plate));
}

}  // namespace

// ---- settings ---------------------------------------------------------------------------------

int GameplayUI::isHapticOn() { return GameSettings::IsHapticOn(); }
void GameplayUI::setIsHapticOn(int value) { GameSettings::SetIsHapticOn(value); }
std::string GameplayUI::CurrentPlayerName() { return GameSettings::CurrentPlayerName(); }
void GameplayUI::setCurrentPlayerName(const std::string& name) { GameSettings::SetCurrentPlayerName(name); }

// ---- lifecycle ----------------------------------------------------------------------------------

void GameplayUI::Awake() {
    _instance = this;
    // The match and deployment code reach this screen through these two ports; OnDestroy empties
    // them again.
    FillPort<MatchScreenPort>(this);
    FillPort<DeploymentScreenPort>(this);
    if (auto* canvas = GetComponent<Canvas>()) canvas->sortingOrder = 24;
    OnGameStartHapticIcons();
    // Invoke finds these methods by the registered string. A name changed here must change in the
    // matching Invoke call too: OnHomeButtonClicked, OnGameOver and GameOverDelayed each use one.
    RegisterMethod("invokeHomeButton", [this] { invokeHomeButton(); });
    RegisterMethod("DisableUI", [this] { DisableUI(); });
    RegisterMethod("ActivateX3Nothans", [this] { ActivateX3Nothans(); });
}

void GameplayUI::OnEnable() {
    stateToken_ = GameManager::OnGameStateChanged.Subscribe(
        [this](GameState s) { GameManager_OnGameStateChanged(s); });
    TurnOn_GamePlayScreen();
    if (Globals::isRestart) {
        // Cleared before Play is pressed, so the restart is used up once and a later load of the
        // scene stops at the home screen as usual.
        Globals::isRestart = false;
        OnPlayButtonClicked();
    }
}

void GameplayUI::Start() { StartCoroutine(StartSequence()); }

// Paired with the subscription in OnEnable: a disabled screen hears no state changes, and enabling
// it again does not leave two listeners behind.
void GameplayUI::OnDisable() { GameManager::OnGameStateChanged.Unsubscribe(stateToken_); }

void GameplayUI::OnDestroy() {
    // Cleared only while it still points here, so that a newer screen which has already put itself
    // in _instance is not wiped out by the old one going away.
    if (_instance == this) _instance = nullptr;
    EmptyPort<MatchScreenPort>(this);
    EmptyPort<DeploymentScreenPort>(this);
}

void GameplayUI::ShowFirstMergePopup(TroopType pair) {
    // Anything other than Small opens the Medium popup; the Small-to-Large popup is not opened
    // from here.
    if (GameObject* go = pair == TroopType::Small ? SmallMergePopup : MediumMergePopup)
        if (auto* popup = go->GetComponent<MergePopup>()) popup->Open();
}

// Looked up on each call. It is null when the object or its component is missing, and the wheel
// methods below then do nothing or answer 0 or false.
SpinWheel* GameplayUI::Wheel() const { return spinwheel ? spinwheel->GetComponent<SpinWheel>() : nullptr; }

void GameplayUI::ClosePopup(GameObject* go) {
    if (auto* popup = go ? go->GetComponent<MergePopup>() : nullptr) popup->Close();
}

// ---- start sequence ---------------------------------------------------------------------------

Task GameplayUI::StartSequence() {
    Sdk().ShowBanner();
    // A restart goes straight into the next match; the home tune is for the home screen.
    if (!ReadyToStartClicked) GameSounds::PlayMusic(GameMusic::Home);
    if (LoadingFadeIn) {
        if (auto* img = LoadingFadeIn->GetComponent<Image>())
            if (const themedata* theme = CurrentTheme(false)) img->color = theme->themeFadeInOutColor;
        LoadingFadeIn->SetActive(true);
    }
    const int level = LevelIndex();
    // Level index 4 is shown as 5. The sum is made in long long so that adding one cannot overflow
    // at the largest int.
    SetText(levelText, texts.levelPrefix + std::to_string(static_cast<long long>(level) + 1));
    // Filled without notifying, so that showing the stored name is not taken for the player typing
    // a new one.
    if (PlayerNameField) PlayerNameField->SetTextWithoutNotify(ShownName(CurrentPlayerName()));
    UpdateUpgradeTexts();
    RefreshUpgradeData();
    if (level == 0 || level == 1) ApplyTwoButtonUpgradeLayout();
    // Index 2 is the first level whose panel keeps the Large button, since the layout above hides
    // it on 0 and 1. The stored "yes" limits this notice to one showing, even if the level is
    // played again.
    if (level == 2 && GameSettings::NewOk() != "yes") {
        Show(NewLargeObj, true);
        GameSettings::SetNewOk("yes");
    }
    // The answer may come after this scene is gone; the button is checked first.
    Sdk().RequestConsentApplies([button = Ref<GameObject>(GDPRButton)](bool applies) {
        if (button) button->SetActive(applies);
    });
    if (level > 0) Sdk().ShowCrossPromotion();
    Sdk().ShowConsentBanner();
    co_await Wait{0.7f};
    Show(PlayerNameField, true);
}

// ---- state listener ---------------------------------------------------------------------------

void GameplayUI::GameManager_OnGameStateChanged(GameState state) {
    CurrentGameState = state;
    switch (state) {
        case GameState::WAITING_FOR_PLAYERS: ShowNotification(texts.waitingForPlayers); break;
        case GameState::RUNNING:
            HideNotification();
            GameSounds::PlayMusic(GameMusic::Match);
            break;
        case GameState::GAME_OVER:
            GameSounds::StopMusic();
            // A second hit on a fallen side announces the end again; the match is
            // settled (streak, level, coins) once.
            if (!gameOverStarted_) {
                gameOverStarted_ = true;
                StartCoroutine(GameOverDelayed());
            }
            break;
        case GameState::PAUSE: break;
    }
}

// ---- play ------------------------------------------------------------------------------------------

void GameplayUI::OnPlayButtonClicked() {
    // A quick second tap before the home screen is gone must not start a second match.
    if (playStarted_) return;
    playStarted_ = true;
    Sdk().HideCrossPromotion();
    // The fade and the screen change run side by side: the cover starts coming in at once and
    // starts leaving after 0.5 s, and IEOnPlayButtonClicked swaps the screens at 0.3 s, between
    // the two.
    if (FadeManager::Instance) StartCoroutine(FadeManager::Instance->FadeInOut());
    StartCoroutine(IEOnPlayButtonClicked());
}

Task GameplayUI::IEOnPlayButtonClicked() {
    co_await Wait{0.3f};
    ReadyToStartClicked = true;
    if (auto* gm = GameManager::_instance) Show(gm->Upgrade3DModel, false);
    Show(HomeScreen, false);
    Show(PlayerNameField, false);
    Sdk().HideCrossPromotion();
    const std::string name = ShownName(CurrentPlayerName());
    for (auto* t : GameplayerNametext) SetText(t, name);
    // dummyNames and flagSprites must each hold at least one entry, because the picks below index
    // them without a check.
    const int names = int(dummyNames.size());
    // Each row of the searched list draws its own name, uniformly from those the list
    // does not show yet (one draw per row, so the random sequence is as before); only
    // a list longer than the pool starts the pool again.
    std::vector<int> unshown;
    for (auto* t : dummynamesText) {
        if (unshown.empty())
            for (int i = 0; i < names; ++i) unshown.push_back(i);
        // k is a place in unshown, not in dummyNames. With 3 names and 5 rows, the first three
        // rows use up all the names, and the fourth finds the list empty and refills it.
        const size_t k = size_t(Random::Range(0, int(unshown.size())));
        SetText(t, dummyNames[size_t(unshown[k])]);
        unshown.erase(unshown.begin() + std::ptrdiff_t(k));
    }
    // Drawn from the whole list, so the opponent can be a name that one of the searched rows also
    // shows. It is drawn once and then written to every text, so that they all agree.
    const std::string opponent = dummyNames[Random::Range(0, names)];
    for (auto* t : GameOpponentNameText) SetText(t, opponent);
    const auto& flag = flagSprites[Random::Range(0, int(flagSprites.size()))];
    for (auto* img : GameOpponentflagimage) SetSprite(img, flag);
    // The count starts again for each match; GameOverDelayed and PlayAgainSteps read it later as
    // the coins of this match alone.
    if (ScoreManager::Instance) ScoreManager::Instance->CurrentLevelScore = 0;
    Show(PlayButton, false);
    Show(HomeScreenLevelProgressObject, false);
    Show(HomeScreenNameEditObject, false);
    // The last argument is the normalized time: 0 plays the state from its beginning.
    if (opponentNameAnimator) opponentNameAnimator->Play("Opponent", -1, 0);
    StartCoroutine(HomeCountDownAnimation());
    Sdk().GameStarted(std::to_string(LevelIndex()));
}

Task GameplayUI::HomeCountDownAnimation() {
    if (CameraController* cam = CameraController::OfMainCamera()) cam->StartCameraAnim();
    // Levels 0 and 1 skip the opponent search display and go straight from the camera move to the
    // countdown.
    if (LevelIndex() >= 2) {
        Show(GamePlayScreenObject, false);
        Show(GamePlayScreenObjectV15, false);
        co_await Wait{0.25f};
        Show(MatchingObject, true);
        SlidePlate(Playername1, targetPosPlayername1, MathingAnimationHalftime, MathingAnimationEase);
        SlidePlate(Playername2, targetPosPlayername2, MathingAnimationHalftime, MathingAnimationEase);
        SlidePlate(PlayernameVS, targetPosPlayernameVS, MathingAnimationHalftime, MathingAnimationEase);
        // All three plates slide together and arrive after one MathingAnimationHalftime; the rest
        // of the wait leaves them standing. With a halftime of 0.5 the wait is 2.5 s, of which 0.5
        // s is the slide and 2 s are for reading the names.
        co_await Wait{3 * MathingAnimationHalftime + 1};
    }
    StartCoroutine(StartCountdown());
    co_await EndOfFrame{};
}

Task GameplayUI::StartCountdown() {
    co_await Wait{0.1f};
    // The digits sit on a panel that is the parent of cdown, so it is the parent that is shown and
    // hidden. Without a cdown or a parent the count still runs its time, and the match still
    // starts.
    GameObject* panel = cdown && cdown->transform()->parent() ? cdown->transform()->parent()->gameObject() : nullptr;
    Show(panel, true);
    // Three digits of 0.5 s each after the first 0.1 s, so StartGame comes about 1.6 s after this
    // sequence begins.
    for (int count = 3; count > 0; --count) {
        SetText(cdown, std::to_string(count));
        GameSounds::Play(GameSound::Tick);
        co_await Wait{0.5f};
    }
    Show(panel, false);
    GameSounds::Play(GameSound::Go);
    // Runs as its own sequence, so the plates slide away while the match is already starting
    // instead of holding it up.
    MatchingOff();
    if (auto* gm = GameManager::_instance) gm->StartGame();
    TurnOff_GamePlayScreen();
    co_await Wait{GamePlayScreenObjectV15Delay};
    Show(GamePlayScreenObjectV15, true);
}

void GameplayUI::MatchingOff() { StartCoroutine(IEMatchingOff()); }

Task GameplayUI::IEMatchingOff() {
    SlidePlate(Playername1, startPosPlayername1, MathingAnimationHalftime, MathingAnimationEase);
    SlidePlate(Playername2, startPosPlayername2, MathingAnimationHalftime, MathingAnimationEase);
    SlidePlate(PlayernameVS, startPosPlayernameVS, MathingAnimationHalftime, MathingAnimationEase);
    // MatchingObject has to stay active until the slide is over, or the plates would vanish on the
    // way out.
    co_await Wait{MathingAnimationHalftime};
    Show(MatchingObject, false);
}

void GameplayUI::AutoPlay() { StartCoroutine(AutoPlaySequence()); }

// A shorter way into the match: no fade, names, opponent search or countdown, and StartGame comes
// 0.2 s after the call.
Task GameplayUI::AutoPlaySequence() {
    ReadyToStartClicked = true;
    co_await Wait{0.2f};
    // Read after the wait rather than before it, so the pointer is the one in force when the
    // sequence goes on.
    auto* gm = GameManager::_instance;
    if (gm) Show(gm->Upgrade3DModel, false);
    if (CameraController* cam = CameraController::OfMainCamera()) cam->StartCameraAnim();
    Show(HomeScreen, false);
    Sdk().HideCrossPromotion();
    if (gm) gm->StartGame();
    TurnOff_GamePlayScreen();
}

// ---- shop, home, settings ------------------------------------------------------------------------

void GameplayUI::OnShopButtonClicked() {
    // Play was pressed: the match is on its way and the home screen about to go, so
    // the shop (and the home screen it would bring back) stays shut.
    if (playStarted_) return;
    Show(NewLargeObj, false);
    Show(ShopUIScreen, true);
    Show(UpgradeUIscreen, false);
    Show(GamePlayScreen, false);
    Show(HomeScreen, false);
    Sdk().HideCrossPromotion();
    if (CameraShopAnimator) CameraShopAnimator->SetTrigger("CON");
}

// Undoes OnShopButtonClicked and also closes the reward screen. HomeScreen is left out here
// because it comes back 0.3 s later through invokeHomeButton, after the camera has been told to
// return.
void GameplayUI::OnHomeButtonClicked() {
    Show(LoadingFadeIn, false);
    Show(ShopUIScreen, false);
    Show(RewardUIScreen, false);
    Show(UpgradeUIscreen, true);
    Show(GamePlayScreen, true);
    if (CameraShopAnimator) CameraShopAnimator->SetTrigger("COFF");
    Invoke("invokeHomeButton", 0.3f);
    Sdk().ShowCrossPromotion();
}

void GameplayUI::invokeHomeButton() { Show(HomeScreen, true); }

void GameplayUI::OnSettingPressed() {
    // Closing always works; opening not once Play was pressed (the panel would stay
    // over the match).
    if (Setting && (Setting->activeSelf() || !playStarted_)) Setting->SetActive(!Setting->activeSelf());
    if (isDebugCohorateOn) Sdk().ShowCohortDebugMenu();
}

void GameplayUI::PrivacyPolicy() { Sdk().ShowConsentSettings(); }

// While haptics are on (nonzero) the icon is HapticOffSprite, and turning them off swaps in
// HapticOnSprite. OnGameStartHapticIcons uses the same pairing at start, so the two must be
// changed together.
void GameplayUI::OnHapticPressed() {
    if (isHapticOn() != 0) {
        SetSprite(HapticImg, HapticOnSprite);
        setIsHapticOn(0);
    } else {
        SetSprite(HapticImg, HapticOffSprite);
        setIsHapticOn(1);
    }
}

void GameplayUI::OnGameStartHapticIcons() {
    SetSprite(HapticImg, isHapticOn() != 0 ? HapticOffSprite : HapticOnSprite);
}

void GameplayUI::OnIFPlayerchangeName(const std::string& name) { setCurrentPlayerName(StoredName(name)); }

// The saved default is a fixed constant and is replaced by texts.defaultName only for display, so
// a different set of texts shows its own default name. StoredName is the way back; a player who
// types exactly the shown default is stored as the constant.
std::string GameplayUI::ShownName(const std::string& stored) const {
    return stored == GameSettings::kDefaultPlayerName ? texts.defaultName : stored;
}

std::string GameplayUI::StoredName(const std::string& shown) const {
    return shown == texts.defaultName ? std::string(GameSettings::kDefaultPlayerName) : shown;
}

// ---- overlays ------------------------------------------------------------------------------------

void GameplayUI::ShowNotification(const std::string& text) {
    if (!notification) return;
    notification->gameObject()->SetActive(true);
    // Only the first child that has a Text gets the message; other texts under the notification
    // keep their authored words.
    for (auto* ch : notification->transform()->children())
        if (auto* t = ch->gameObject()->GetComponent<Text>()) {
            t->text = text;
            break;
        }
}

void GameplayUI::HideNotification() { Show(notification, false); }

void GameplayUI::CloseSmallFirstMergedPopUp() { ClosePopup(SmallMergePopup); }
void GameplayUI::CloseSmallToLargeMergedPopUp() { ClosePopup(SmallToLargeMergePopup); }
void GameplayUI::CloseMediumFirstMergedPopUp() { ClosePopup(MediumMergePopup); }

void GameplayUI::StartSpinWheel() {
    if (SpinWheel* w = Wheel()) w->Spin();
}
void GameplayUI::StopSpinWheel() {
    if (SpinWheel* w = Wheel()) w->Stop();
}
float GameplayUI::OffSpinWheel() { return Wheel() ? Wheel()->Freeze() : 0; }
void GameplayUI::DisableSpinWheel() {
    if (SpinWheel* w = Wheel()) w->Hide();
}
bool GameplayUI::IsSpinWheelOn() const { return Wheel() && Wheel()->IsOn(); }

// GamePlayScreen belongs to the time before the match: it is on from OnEnable, and goes off as
// soon as StartGame has been called.
void GameplayUI::TurnOn_GamePlayScreen() { Show(GamePlayScreen, true); }
void GameplayUI::TurnOff_GamePlayScreen() { Show(GamePlayScreen, false); }

// Shows progress in blocks of five levels. For level index 7, within is 2: dots 0 to 2 are lit and
// the numbers start at 7 - 2 + 1, reading 6, 7, 8 and so on.
void GameplayUI::UpdateTheGamePlayUI(int level) {
    const int within = level % 5;
    for (auto* dot : feeledObjects)
        if (dot) dot->setEnabled(false);
    for (int i = 0; i <= within && i < int(feeledObjects.size()); ++i)
        if (feeledObjects[i]) feeledObjects[i]->setEnabled(true);
    for (int i = 0; i < int(feelleveltext.size()); ++i)
        SetText(feelleveltext[i], std::to_string(static_cast<long long>(level) - within + 1 + i));
    if (const themedata* now = CurrentTheme(false)) SetSprite(CurrentLevelImageref, now->themeImage);
    if (const themedata* next = CurrentTheme(true)) SetSprite(NextLevelImageRef, next->themeImage);
}

// Indexed by the numeric troop type without a check, so troopIcons needs a picture for each type
// that is asked for.
GameplayUI::PicturePtr GameplayUI::GetTroopIcon(TroopType troopType) const { return troopIcons[size_t(troopType)]; }

// After two seconds the whole object is switched off, which also runs OnDisable and ends the state
// subscription.
void GameplayUI::OnGameOver() { Invoke("DisableUI", 2.0f); }
void GameplayUI::DisableUI() { gameObject()->SetActive(false); }

// ---- the upgrade panel --------------------------------------------------------------------------

int GameplayUI::GetCurrentLevel_S() { return UpgradeLevels::GetCurrentLevel_S(); }
int GameplayUI::GetCurrentLevel_M() { return UpgradeLevels::GetCurrentLevel_M(); }
int GameplayUI::GetCurrentLevel_L() { return UpgradeLevels::GetCurrentLevel_L(); }

namespace {

float BasePrice(int size) {
    const LevelData* table = UpgradeLevels::TableInForce();
    // With no table in force the base is 0, and so is the price at every level.
    if (!table) return 0;
    return table->upgradeCost()[TroopType(size)];
}

// The price when the size stands at `level`: the float product, truncated.
// The product is a float, truncated; a level read from a damaged save (far beyond any
// purchase, or below 1) gives the int limit or nothing, never a negative price.
int PriceAt(int size, int level) {
    // The factor is the level plus one: with a base of 50, level 1 costs 100 and level 3 costs
    // 200. With a base of 12.5, level 2 gives 37.5 and so a price of 37.
    const float product = BasePrice(size) * float(Saturating::Add(level, 1));
    return std::max(0, Saturating::ToInt(product));
}


// A list shorter than the number of sizes is allowed: the missing entry comes back as null, which
// Show ignores. Only the upper end is checked, so i must not be negative.
GameObject* At(const std::vector<GameObject*>& v, int i) { return i < int(v.size()) ? v[size_t(i)] : nullptr; }

}  // namespace

// The order is Small, Medium, Large, matching the size numbers 0, 1 and 2 that the click handlers
// pass and that are cast to TroopType.
BySize<Text*> GameplayUI::LevelTexts() const { return {S_UpgradeLvlText, M_UpgradeLvlText, L_UpgradeLvlText}; }
BySize<Text*> GameplayUI::AmountTexts() const {
    return {S_UpgradeAmountText, M_UpgradeAmountText, L_UpgradeAmountText};
}

int GameplayUI::UpgradePrice(int size) { return PriceAt(size, UpgradeLevels::ForSize(TroopType(size))); }

// Gives a reference to the member flag itself, so UpgradeRewarded can set it through the same call
// that RefreshUpgradeData uses to read it.
bool& GameplayUI::RewardUsed(int size) {
    const BySize<bool*> flags{&SupgradeRewardUse, &MupgradeRewardUse, &LupgradeRewardUse};
    return *flags[TroopType(size)];
}

void GameplayUI::UpdateUpgradeTexts() {
    const BySize<Text*> level = LevelTexts(), amount = AmountTexts();
    for (TroopType size : TunedSizes()) {
        const int l = UpgradeLevels::ForSize(size);
        SetText(level[size], texts.upgradeLevelPrefix + std::to_string(l));
        SetText(amount[size], std::to_string(PriceAt(int(size), l)));
    }
}

// Puts each size into one of three states: affordable (button, no lock), offered for a video (lock
// frame and button), or closed (lock frame and lock image). The result depends on the balance, the
// level, the used flags and whether a video is ready, so it is out of date once one of these
// changes.
void GameplayUI::RefreshUpgradeData() {
    const int balance = ScoreManager::CurrentScore();
    for (int i = 0; i < kTunedSizes; ++i) {
        if (balance < UpgradePrice(i)) {
            Show(At(LockedObject, i), true);
            // The video is offered once per size per visit of the home screen.
            const bool video = Sdk().IsRewardedVideoAvailable() && !RewardUsed(i);
            Show(At(UpgradeObject, i), video);
            Show(At(LockedImageObject, i), !video);
        } else {
            Show(At(LockedObject, i), false);
            Show(At(UpgradeObject, i), true);
            Show(At(LockedImageObject, i), false);
        }
    }
}

void GameplayUI::SUpgradeClicked() { UpgradeClicked(0); }
void GameplayUI::MUpgradeClicked() { UpgradeClicked(1); }
void GameplayUI::LUpgradeClicked() { UpgradeClicked(2); }
void GameplayUI::RVSUpgrade(bool isReward) { UpgradeRewarded(0, isReward); }
void GameplayUI::RVMUpgrade(bool isReward) { UpgradeRewarded(1, isReward); }
void GameplayUI::RVLUpgrade(bool isReward) { UpgradeRewarded(2, isReward); }

void GameplayUI::UpgradeClicked(int size) {
    const int price = UpgradePrice(size);
    // The lock image doubles as state: RefreshUpgradeData shows it when there are neither enough
    // coins nor a video to offer, and a press then does nothing.
    if (GameObject* locked = At(LockedImageObject, size); locked && locked->activeSelf()) return;
    // Not enough coins but no lock image means that a video was on offer, so the press asks for
    // the video instead of a payment.
    if (ScoreManager::CurrentScore() < price) {
        // The answer may come after this scene is gone.
        Sdk().ShowRewardedVideo([self = Ref<GameplayUI>(this), size](bool rewarded) {
            if (self) self->UpgradeRewarded(size, rewarded);
        });
        return;
    }
    ApplyUpgrade(size, true);
}

void GameplayUI::UpgradeRewarded(int size, bool isReward) {
    if (!isReward) return;
    // Set before ApplyUpgrade, whose call to RefreshUpgradeData reads the flag and withdraws the
    // video offer for this size.
    RewardUsed(size) = true;
    ApplyUpgrade(size, false);
}

// Level and price are read before the increase call, so the charge is for the level the player
// had. At level 2 with a base of 50, 150 coins are taken, and the texts change to level 3 and the
// next price, 200.
void GameplayUI::ApplyUpgrade(int size, bool charge) {
    const int level = UpgradeLevels::ForSize(TroopType(size));
    const int price = PriceAt(size, level);
    SetText(AmountTexts()[TroopType(size)], std::to_string(PriceAt(size, Saturating::Add(level, 1))));
    SetText(LevelTexts()[TroopType(size)], texts.upgradeLevelPrefix + std::to_string(Saturating::Add(level, 1)));
    auto* gm = GameManager::_instance;
    if (gm) {
        // One member function per size, in the same Small, Medium, Large order, so the size number
        // picks the call directly.
        static constexpr BySize<void (GameManager::*)()> kIncrease{
            &GameManager::IncreaseSmallPower, &GameManager::IncreaseMediumPower, &GameManager::IncreaseLargePower};
        (gm->*kIncrease[TroopType(size)])();
    }
    // The balance must change before UpdateScore and RefreshUpgradeData, because the coin texts
    // and the locks are worked out from it.
    if (charge) ScoreManager::SetCurrentScore(ScoreManager::CurrentScore() - price);
    if (ScoreManager::Instance) ScoreManager::Instance->UpdateScore();
    if (gm) gm->ShowUpgradeEffectWithIndex(size);
    GameSounds::Play(GameSound::Coin);
    RefreshUpgradeData();
    if (HapticManager::Instance) HapticManager::Instance->LightHapticCalled();
    // Listeners get the price actually paid, which is 0 for an upgrade earned with a video.
    OnUpgradeBought.Raise(size, charge ? price : 0);
}

// Moves some things relative to where they stand (Translate and the nudges), so a second call
// would shift them again. StartSequence calls it at most once, from Start.
void GameplayUI::ApplyTwoButtonUpgradeLayout() {
    if (UpgradeModelParent) {
        Transform* models = UpgradeModelParent->transform();
        models->Translate(Vec3{0.95f, 0, 0});
        if (Transform* small = models->Find("Small")) small->setLocalPosition(Level2SCharPos);
        if (Transform* med = models->Find("Med")) med->setLocalPosition(Level2MCharPos);
        if (Transform* large = models->Find("Large")) large->gameObject()->SetActive(false);
    }
    Show(At(upgradeLvlTextObjects, 2), false);
    auto place = [](GameObject* button, Vec3 at) {
        if (auto* rt = button ? button->GetComponent<RectTransform>() : nullptr) rt->setAnchoredPosition({at.x, at.y});
    };
    place(At(upgradeUIObjects, 0), Level2Tier1UpgradeBtnPos);
    place(At(upgradeUIObjects, 1), Level2Tier2UpgradeBtnPos);
    Show(At(upgradeUIObjects, 2), false);
    Show(L_UpgradeLvlText, false);
    if (UpgradeModelParent) {
        // The path is searched below UpgradeModelParent. A path that is not found, or an object
        // without a RectTransform, is skipped.
        auto nudge = [this](const char* path, Vec2 by) {
            Transform* t = UpgradeModelParent->transform()->Find(path);
            if (auto* rt = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr)
                rt->setAnchoredPosition(rt->anchoredPosition() + by);
        };
        nudge("Small/Canvas/Lvl_S", {-15, 0});
        nudge("Med/Canvas/Lvl_M", {-35, 0});
    }
}

// ---- the end of a match ---------------------------------------------------------------------------

// The result cards, the videos and the reward screen are not silent: once the sting
// has rung out, the home tune comes back and plays on into the home screen.
Task GameplayUI::HomeMusicAfterSting() {
    // Started beside GameOverDelayed and not awaited by it, so the length of the sting does not
    // hold back the result cards.
    co_await Wait{homeMusicAfterSting};
    GameSounds::PlayMusic(GameMusic::Home);
}

Task GameplayUI::GameOverDelayed() {
    co_await Wait{0.5f};
    Show(spinwheel, false);
    auto* gm = GameManager::_instance;
    auto* score = ScoreManager::Instance;
    // Taken before WinGameUnitCount, so a win reports the coins as they stood at the end of play.
    // The loss branch reads the score again after LooseGameScore.
    const float matchCoins = score ? float(score->CurrentLevelScore) : 0.0f;
    GameSounds::Play(GameManager::WinnerId() == 1 ? GameSound::Victory : GameSound::Defeat);
    StartCoroutine(HomeMusicAfterSting());
    {
        // The match's result is saved in one write: level, streak, coins and a reward step
        // all, or (the game killed before it) none.
        SettingsStore::Batch save(SettingsStore::Current());
        if (GameManager::WinnerId() == 1) {
            // Has to be tested before IncreaseLevel, while the index is still that of the level
            // just played.
            if (LevelIndex() == 0) SetText(WinText, texts.firstWin);
            // Wins count up from 1 and losses down from -1, and a change of fortune starts again
            // instead of counting back: 2 becomes 3, but -3 gives max(1, -2), which is 1.
            GameSettings::SetWinningStreak(std::max(1, Saturating::Add(GameSettings::WinningStreak(), 1)));
            // The index reads further down come after this call, so the reward test and
            // GameFinished see the level the win leads to.
            LevelManager_Game::IncreaseLevel();
            // From the fourth level on a win moves a locked reward's bar a step; the reward
            // screen shows it after the end card.
            rewardStepTaken_ = LevelIndex() > 2 && Port<RewardProgressPort>().HasLockedReward() &&
                               Port<RewardProgressPort>().TakeRewardStep();
            Show(GamePlayScreenObjectV15, false);
            Show(WinnerScreen, true);
            if (gm) Show(gm->WinParticleEffect, true);
            Sdk().GameFinished(true, matchCoins, std::to_string(LevelIndex()));
            if (score) score->WinGameUnitCount();
            Show(MatchingObject, false);
            Show(GamePlayScreen, false);
            Show(X3Button, true);
            // The tripling button is there at once, while the one to decline it appears only after
            // NothanksX3Time, when ActivateX3Nothans is invoked by name.
            Show(NothanksX3Button, false);
            Invoke("ActivateX3Nothans", NothanksX3Time);
            Sdk().ShowAppRater();
        } else {
            // The mirror of the win: a streak of 4 becomes min(-1, 3), which is -1, and -2 becomes
            // -3.
            GameSettings::SetWinningStreak(std::min(-1, Saturating::Add(GameSettings::WinningStreak(), -1)));
            Show(GamePlayScreenObjectV15, false);
            Show(LoseScreen, true);
            if (score) score->LooseGameScore();
            Sdk().GameFinished(false, score ? float(score->CurrentLevelScore) : 0.0f, std::to_string(LevelIndex()));
            Show(MatchingObject, false);
            Show(GamePlayScreen, false);
        }
    }
    // No water bar stays on screen over the result.
    if (gm) {
        for (int side : {0, 1}) {
            // A side without an entry or a player is skipped, so a match set up with one side
            // still gets through here.
            auto it = gm->playerDict.find(side);
            if (it == gm->playerDict.end() || !it->second) continue;
            for (auto* lane : it->second->allLanes)
                for (auto* troop : lane->allAddedTroops) troop->ShowWaterBar(false);
        }
    }
    // The batch has ended with its block, so the result is not left unsaved across this wait.
    // GameOverScreen follows about 1.5 s after the match was announced as over.
    co_await Wait{1.0f};
    Show(GameOverScreen, true);
    co_await Wait{0.2f};
}

void GameplayUI::PlayAgainClicked() {
    // The flag is shared with X3NextRewardGot, so whichever button comes first starts the way out
    // of the match and the other cannot start a second one.
    if (!playAgainStarted_) {
        playAgainStarted_ = true;
        playAgain_ = StartCoroutine(IEPlayAgainClicked());
    }
    if (LevelIndex() < 3) return;
    // The full-screen ad is tied to the loss card, so a win does not bring one here; levels 0 to 2
    // have already returned above.
    if (LoseScreen && LoseScreen->activeSelf()) Sdk().ShowInterstitial();
}

Task GameplayUI::IEPlayAgainClicked() { co_await PlayAgainSteps(); }

// The common end of both ways on, plain and tripled. A match without coins skips the coin flight
// and its wait.
Task GameplayUI::PlayAgainSteps() {
    auto* score = ScoreManager::Instance;
    if (score && score->CurrentLevelScore > 0) {
        StartCoroutine(PlayCoinAnimation());
        // Gives the coin flight time to play before the screen changes. PlayCoinAnimation waits
        // coinAnimationdelay first, so that delay must be the shorter one for the flight to be
        // seen.
        co_await Wait{gameEndPressedDelay};
    }
    // rewardStepTaken_ was settled in GameOverDelayed. When a reward is due the scene is not
    // reloaded here; OnRewardOKClicked does that once the player has seen the bar.
    const bool rewardDue = GameManager::WinnerId() == 1 && rewardStepTaken_;
    if (rewardDue)
        ShowRewardProgressScreen();
    else
        scene()->RequestReload();
}

void GameplayUI::X3PlayAgainClcicked() {
    Sdk().ShowRewardedVideo([self = Ref<GameplayUI>(this)](bool rewarded) {
        if (self) self->X3NextRewardGot(rewarded);
    });
}

void GameplayUI::X3NextRewardGot(bool isrewarded) {
    // The match's coins are tripled once, however many videos end.
    if (!isrewarded || x3Paid_) {
        // A video that was not finished, or a further one after the coins were paid, takes the
        // ordinary way on. If a sequence is already running, playAgainStarted_ keeps this from
        // starting another.
        PlayAgainClicked();
        return;
    }
    x3Paid_ = true;
    if (ScoreManager::Instance) {
        // Must cover the whole payment; it is written when the block ends, before the next
        // sequence starts.
        SettingsStore::Batch save(SettingsStore::Current());  // the two shares in one write
        ScoreManager::Instance->GiveMEX3WinCoins();
    }
    if (!playAgainStarted_) {
        playAgainStarted_ = true;
        playAgain_ = StartCoroutine(IEPlayAgainX3Clicked());
    }
}

Task GameplayUI::IEPlayAgainX3Clicked() {
    // The tripled way differs from the plain one only by this extra wait before the same steps.
    co_await Wait{gameEndX3PressedDelay};
    co_await PlayAgainSteps();
}

Task GameplayUI::PlayCoinAnimation() {
    co_await Wait{coinAnimationdelay};
    if (coinAnimator) coinAnimator->SetTrigger("Enable");
}

void GameplayUI::ActivateX3Nothans() { Show(NothanksX3Button, true); }

void GameplayUI::ShowRewardProgressScreen() {
    Show(GameOverScreen, false);
    Show(RewardUIScreen, true);
    // The step was already taken and saved with the match result, so a player who quits on this
    // screen does not lose it.
    Port<RewardProgressPort>().UpdateRewardProgress();
}

void GameplayUI::OnRewardOKClicked() {
    Show(RewardUIScreen, false);
    // Covers the view while the requested reload is still to come.
    Show(blackScreen, true);
    if (auto* gm = GameManager::_instance) Show(gm->Reward3DModel, false);
    scene()->RequestReload();
    if (LevelIndex() > 1) Sdk().ShowInterstitial();
}

void GameplayUI::Restart() {
    // Held in a global because this object does not outlive the reload: the new screen's OnEnable
    // reads it and presses Play by itself.
    Globals::isRestart = true;
    // The reload waits for the ad's callback, unlike OnRewardOKClicked, which asks for the reload
    // first. If this screen is gone by then, the callback does nothing.
    Sdk().ShowInterstitial([self = Ref<GameplayUI>(this)] {
        if (self) self->RestartCallback();
    });
}

void GameplayUI::RestartCallback() { scene()->RequestReload(); }

}  // namespace tp
