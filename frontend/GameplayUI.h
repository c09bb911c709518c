#pragma once
// The front-end controller: every screen around a match, from the home screen and
// the start of a match (matching presentation, countdown, StartGame) through the
// in-match overlays to the end of the match, coin collection, the reward screen
// and the reload that begins the next match.
//
// One per scene, on the front-end canvas, reached through `_instance` (set when
// created, cleared when removed). Authored fields are filled by the scene builder
// before Awake. Nothing here survives a reload except what it stores in the
// settings and `Globals::isRestart`. Every wait and tween runs in game time, so a
// first-merge pop-up (time scale 0) holds the whole front end until it is closed.
#include <memory>
#include <string>
#include <vector>

#include "core/BySize.h"
#include "match/MatchPorts.h"
#include "deployment/DeploymentPorts.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/SceneEvent.h"
#include "platform/runtime/Math.h"

namespace tp {

enum class GameState : int;
enum class TroopType : int;
enum class Ease;
class Animator;
class Image;
class SpinWheel;
class InputField;
class Picture;
class RectTransform;
class Text;

class GameplayUI : public Component, public MatchScreenPort, public DeploymentScreenPort {
public:
    using PicturePtr = std::shared_ptr<Picture>;

    static inline thread_local GameplayUI* _instance = nullptr;

    // ---- authored: home screen and the start of a match ---------------------------------
    bool isDebugCohorateOn = false;       ///< settings also opens the cohort debug menu
    std::vector<PicturePtr> troopIcons;   ///< per TroopType
    Image* notification = nullptr;        ///< the strip; its child Text gets the message
    GameObject* HomeScreen = nullptr;
    GameObject* GamePlayScreen = nullptr;  ///< pre-match layer, hidden when the match starts
    GameObject* LoadingFadeIn = nullptr;   ///< full-screen cover with an Image
    Text* levelText = nullptr;
    GameObject* spinwheel = nullptr;       ///< has a SpinWheel and an Animator; first child is the marker
    GameObject* SmallMergePopup = nullptr;
    GameObject* SmallToLargeMergePopup = nullptr;
    GameObject* MediumMergePopup = nullptr;
    InputField* PlayerNameField = nullptr;
    GameObject* HomeScreenLevelProgressObject = nullptr;
    GameObject* HomeScreenNameEditObject = nullptr;
    GameObject* MatchingObject = nullptr;
    GameObject* GamePlayScreenObject = nullptr;     ///< hidden when matching starts
    GameObject* GamePlayScreenObjectV15 = nullptr;  ///< in-match layer
    float GamePlayScreenObjectV15Delay = 0.5f;
    RectTransform* Playername1 = nullptr;
    RectTransform* Playername2 = nullptr;
    RectTransform* PlayernameVS = nullptr;
    Vec3 startPosPlayername1, startPosPlayername2, startPosPlayernameVS;     ///< off screen
    Vec3 targetPosPlayername1, targetPosPlayername2, targetPosPlayernameVS;  ///< on screen
    float MathingAnimationHalftime = 1.5f;
    Ease MathingAnimationEase{};
    std::vector<Text*> GameplayerNametext;
    std::vector<Text*> GameOpponentNameText;
    std::vector<Image*> GameplayerFlagimage;
    std::vector<Image*> GameOpponentflagimage;
    std::vector<PicturePtr> flagSprites;   ///< at least one
    std::vector<std::string> dummyNames;   ///< at least one
    /// The words the game puts together at run time, in the language shown (content
    /// fills them from the string table; the defaults are the game's original texts).
    struct Texts {
        std::string levelPrefix = "LEVEL ";        ///< the home level text: prefix, then the level
        std::string upgradeLevelPrefix = "等级";   ///< the upgrade plates: prefix, then the level
        std::string waitingForPlayers = "Waiting for players";
        std::string firstWin = "干的不错！";       ///< the headline of a win at the first level
        std::string defaultName = "玩家";          ///< shown for the stored default name
    } texts;
    /// The stored name as the player sees it: the stored default is shown as
    /// `texts.defaultName`; and back, for what the player typed.
    std::string ShownName(const std::string& stored) const;
    std::string StoredName(const std::string& shown) const;
    std::vector<Text*> dummynamesText;
    Animator* opponentNameAnimator = nullptr;
    GameObject* RewardUIScreen = nullptr;
    Animator* RewardUIScreenAnimator = nullptr;
    GameObject* ShopUIScreen = nullptr;
    GameObject* UpgradeUIscreen = nullptr;
    Animator* CameraShopAnimator = nullptr;
    GameObject* NewLargeObj = nullptr;
    GameObject* GDPRButton = nullptr;
    GameObject* Setting = nullptr;
    GameObject* PlayButton = nullptr;
    Text* cdown = nullptr;                 ///< its parent is the countdown panel
    std::vector<Image*> feeledObjects;     ///< level-progress dots, at least five
    std::vector<Text*> feelleveltext;
    Image* CurrentLevelImageref = nullptr;
    Image* NextLevelImageRef = nullptr;
    Image* HapticImg = nullptr;
    PicturePtr HapticOnSprite, HapticOffSprite;

    // ---- authored: the upgrade panel -------------------------------------------------------
    Text* S_UpgradeAmountText = nullptr;
    Text* M_UpgradeAmountText = nullptr;
    Text* L_UpgradeAmountText = nullptr;
    Text* S_UpgradeLvlText = nullptr;
    Text* M_UpgradeLvlText = nullptr;
    Text* L_UpgradeLvlText = nullptr;
    std::vector<GameObject*> UpgradeObject;      ///< per size
    std::vector<GameObject*> LockedImageObject;  ///< per size
    std::vector<GameObject*> LockedObject;       ///< per size
    GameObject* UpgradeModelParent = nullptr;
    std::vector<GameObject*> upgradeUIObjects;      ///< per size, with RectTransforms
    std::vector<GameObject*> upgradeLvlTextObjects;  ///< per size
    Vec3 Level2Tier1UpgradeBtnPos, Level2Tier2UpgradeBtnPos;
    Vec3 Level2SCharPos{-1.63f, -1, 11.5f};
    Vec3 Level2MCharPos{-0.18f, -1, 12.51f};

    // ---- authored: the end of a match --------------------------------------------------------
    GameObject* GameOverScreen = nullptr;
    GameObject* WinnerScreen = nullptr;
    GameObject* LoseScreen = nullptr;
    Text* WinText = nullptr;
    GameObject* X3Button = nullptr;
    GameObject* NothanksX3Button = nullptr;
    float NothanksX3Time = 2.0f;
    float coinAnimationdelay = 0.2f;
    float gameEndPressedDelay = 1.5f;
    float gameEndX3PressedDelay = 0.5f;
    /// Seconds from the win or lose sting to the home tune's return under the result
    /// cards (the sting plays alone first).
    float homeMusicAfterSting = 1.6f;
    Animator* coinAnimator = nullptr;  ///< trigger "Enable" starts the coin flight
    GameObject* blackScreen = nullptr;

    // ---- run time ------------------------------------------------------------------------------
    GameState CurrentGameState{};
    bool ReadyToStartClicked = false;  ///< the match has been asked to start
    bool SupgradeRewardUse = false, MupgradeRewardUse = false, LupgradeRewardUse = false;

    // ---- settings ------------------------------------------------------------------------------
    /// "isHapticOn": 0 while pulses play, 1 (the default) while they do not.
    static int isHapticOn();
    static void setIsHapticOn(int value);
    /// "CurrentPlayerName", default "玩家".
    static std::string CurrentPlayerName();
    static void setCurrentPlayerName(const std::string& name);

    // ---- home screen and the start of a match ----------------------------------------------------
    /// The play button (and the restart flag at enabling): fade, then the play sequence.
    void OnPlayButtonClicked();
    /// The first level starts itself: called once both sides have registered.
    void AutoPlay() override;
    /// Starts the matching presentation's slide-out (IEMatchingOff).
    void MatchingOff();
    /// Listener of GameManager::OnGameStateChanged.
    void GameManager_OnGameStateChanged(GameState state);
    void OnShopButtonClicked();
    void OnHomeButtonClicked();
    void invokeHomeButton();
    void OnSettingPressed();
    void PrivacyPolicy();
    void OnHapticPressed();
    void OnGameStartHapticIcons();
    /// Stores the name at once.
    void OnIFPlayerchangeName(const std::string& name);
    void ShowNotification(const std::string& text);
    void HideNotification();
    /// Each close gives time back (scale 1) and hides its pop-up.
    void CloseSmallFirstMergedPopUp();
    void CloseSmallToLargeMergedPopUp();
    void CloseMediumFirstMergedPopUp();
    /// A local queue slot is charged: show and turn the wheel (not after the match).
    void StartSpinWheel() override;
    /// A charged troop was picked up: freezes the wheel; returns the marker's x over
    /// the wheel's width.
    float OffSpinWheel() override;
    void DisableSpinWheel() override;
    void StopSpinWheel();
    bool IsSpinWheelOn() const;
    void TurnOn_GamePlayScreen();
    void TurnOff_GamePlayScreen();
    /// Home-screen level progress for the level index: dots, numbers, theme pictures.
    void UpdateTheGamePlayUI(int level) override;
    /// Shows the first-merge pop-up for two troops of size `pair` merging.
    void ShowFirstMergePopup(TroopType pair) override;
    bool ReadyToStart() const override { return ReadyToStartClicked; }
    PicturePtr GetTroopIcon(TroopType troopType) const;
    /// Hides the whole front end two seconds later.
    void OnGameOver();
    void DisableUI();

    // ---- the upgrade panel ------------------------------------------------------------------------
    /// The local player's upgrade level of a size, 1 without upgrades (read every call).
    static int GetCurrentLevel_S();
    static int GetCurrentLevel_M();
    static int GetCurrentLevel_L();
    /// Price of the next upgrade of a size (0 small, 1 medium, 2 large): the base price
    /// times (level + 1), truncated.
    static int UpgradePrice(int size);
    /// The upgrade panel's level and price labels, one per size.
    BySize<Text*> LevelTexts() const;
    BySize<Text*> AmountTexts() const;
    /// The level and price texts of the three sizes.
    void UpdateUpgradeTexts();
    /// The look of the three controls: too-expensive marker, live control or locked look.
    /// Asks the publisher once per size whose price is above the balance whether a
    /// rewarded video could be shown.
    void RefreshUpgradeData();
    /// The upgrade buttons: buy with coins, or (too few coins) ask for a rewarded video.
    void SUpgradeClicked();
    void MUpgradeClicked();
    void LUpgradeClicked();
    /// The upgrade video ended: a free upgrade when it rewarded (once per size per load).
    void RVSUpgrade(bool isReward);
    void RVMUpgrade(bool isReward);
    void RVLUpgrade(bool isReward);
    /// The first two levels offer two upgrades only.
    void ApplyTwoButtonUpgradeLayout();
    /// Raised after every upgrade, with the size (0..2) and the coins it cost (0 for a
    /// video upgrade).
    static inline SceneEvent<int, int> OnUpgradeBought;

    // ---- the end of a match ------------------------------------------------------------------------
    /// Continue (lose screen, no-thanks): one play-again sequence, and the interstitial
    /// rule on every press.
    void PlayAgainClicked();
    /// Triple coins: asks for a rewarded video.
    void X3PlayAgainClcicked();
    /// The rewarded video ended.
    void X3NextRewardGot(bool isrewarded);
    void ActivateX3Nothans();
    void ShowRewardProgressScreen();
    void OnRewardOKClicked();
    /// Reloads straight into a new match, after an interstitial.
    void Restart();
    void RestartCallback();
    /// Whether a play-again sequence has been started in this scene (it starts once).
    bool PlayAgainStarted() const { return playAgainStarted_; }

    // ---- timed sequences ---------------------------------------------------------------------------
    Task StartSequence();
    Task IEOnPlayButtonClicked();
    Task HomeCountDownAnimation();
    Task StartCountdown();
    Task IEMatchingOff();
    Task AutoPlaySequence();
    Task GameOverDelayed();
    Task HomeMusicAfterSting();
    Task IEPlayAgainClicked();
    Task IEPlayAgainX3Clicked();
    Task PlayCoinAnimation();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpgradeClicked(int size);
    void UpgradeRewarded(int size, bool isReward);
    /// The purchase itself, after the checks: texts, power, coins (when charged),
    /// effect, refresh and a light pulse.
    void ApplyUpgrade(int size, bool charge);
    bool& RewardUsed(int size);
    SpinWheel* Wheel() const;
    static void ClosePopup(GameObject* popup);
    Task PlayAgainSteps();
    EventToken stateToken_ = 0;
    Coroutine playAgain_;
    bool playAgainStarted_ = false;
    bool playStarted_ = false;
    bool gameOverStarted_ = false;
    bool x3Paid_ = false;
    bool rewardStepTaken_ = false;  // this match's win moved a reward's bar (shown after the end card)
};

}  // namespace tp
