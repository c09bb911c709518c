#pragma once
// The match core: the match state and its change event, the registry of the two
// sides, the winner, the tutorial freeze, the bot's difficulty and the power
// upgrades, and the authored references many subsystems share.
//
// One per scene, reached through `_instance` (set when created, cleared when removed).
// Authored fields are filled by the scene builder before the object's Awake and are
// never written at run time. Main thread only; every event is raised synchronously.
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "core/AccessoriesType.h"
#include "core/BetterVisualReplacements.h"
#include "core/GameState.h"
#include "core/TroopType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneEvent.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tp {

class Animator;
class Camera;
class Player;
class Troop;
class TerrainBackground;

class GameManager : public Component {
public:
    // ---- authored switches and templates ----------------------------------------
    bool PushAndDropActive = true;
    bool MergeActive = true;
    bool SpecifyOrder = false;
    Template PlayerTemplate;
    Template BOTTemplate;
    Camera* mainCamera = nullptr;  ///< captured by InitiatePlayers
    Vec3 cameraStartPosition;

    // ---- the registry --------------------------------------------------------------
    std::vector<Player*> players;      ///< registration order
    std::map<int, Player*> playerDict;  ///< side id (local 1, bot 0) to side

    // ---- authored side materials ----------------------------------------------------
    MaterialPtr localPlayerPavementMat, BOTPavementMat;  ///< variant ones at match start for "Better_Visual"
    MaterialPtr BodyL_PlayerMat, OthersL_PlayerMat, BodyM_PlayerMat, OthersM_PlayerMat, BodyS_PlayerMat,
        OthersS_PlayerMat;
    MaterialPtr BodyL_BOTMat, OthersL_BOTMat, BodyM_BOTMat, OthersM_BOTMat, BodyS_BOTMat, OthersS_BOTMat;

    // ---- this match's tuning, written by the level manager ---------------------------
    int LaneCount = 0;
    float Tier1_Freq_Player = 0, Tier2_Freq_Player = 0, Tier3_Freq_Player = 0;
    float Tier1_Freq_BOT = 0, Tier2_Freq_BOT = 0, Tier3_Freq_BOT = 0;

    // ---- authored effects and colours ----------------------------------------------
    GameObject* WinParticleEffect = nullptr;
    Color playerWater = Color::Hex("#5EC8FF");
    Color BOTWater = Color::Hex("#FFB066");
    GameObject* TierChangeFX = nullptr;  ///< restarted when a queue slot changes size
    Template MergeFX;
    Template MergeFxUltimate;

    // ---- counters of this match -------------------------------------------------------
    int charPlayerCount = 0;  ///< troops the local player has dropped
    int charAICount = 0;      ///< bot queue slot charges

    Animator* hand = nullptr;  ///< authored tutorial hand

    int RespawnRate_Tier1_G1 = 0, RespawnRate_Tier2_G1 = 0, RespawnRate_Tier3_G1 = 0;
    int RespawnRate_Tier1 = 0, RespawnRate_Tier2 = 0, RespawnRate_Tier3 = 0;

    TerrainBackground* tb = nullptr;  ///< authored lane scenery
    Camera* Movementcamera = nullptr;  ///< authored: the camera billboards face
    /// The two queue display objects (their TroopQueueUI sits on them).
    GameObject* tqui_Bot = nullptr;
    GameObject* tqui_Player = nullptr;
    Vec3 tqui_BotPos_M, tqui_BotPos_L, tqui_PlayerPos_L;

    /// Real time of the latest lane deployment of either side.
    float lastAIDeploymentTime = 0;

    GameObject* Upgrade3DModel = nullptr;
    GameObject* Reward3DModel = nullptr;
    AccessoriesType AccessoriesSelectedID = AccessoriesType::Default;
    Template UpgradeEffect;
    Vec3 UpgradeEffectOffset;
    std::vector<GameObject*> UpgradeEffectPosition;  ///< per size: Small, Medium, Large
    AccessoriesType AIRandomAccessories = AccessoriesType::Default;
    std::shared_ptr<const BetterVisualReplacements> bvreplacements;  ///< authored

    Player* localPlayer = nullptr;
    Player* remotePlayer = nullptr;
    std::array<Template, kTroopTypes> troopTemplates;  ///< per TroopType value
    int winnerId = 0;
    tp::GameState gameState = tp::GameState::WAITING_FOR_PLAYERS;

    /// Raised by every SetGameStateRPC, also when the state does not change.
    static inline SceneEvent<tp::GameState> OnGameStateChanged;
    /// The single instance.
    static inline thread_local GameManager* _instance = nullptr;

    // ---- registry and lookups ---------------------------------------------------------
    /// Adds a side under its id; a second side with the same id is refused with an error line.
    static void RegisterPlayer(Player* player);
    /// The side with this id; an unregistered id is an error of the caller.
    static Player* GetPlayerById(int playerId);
    static Player* LocalPlayer();
    static Player* RemotePlayer();
    static const Template& GetTroopTemplate(TroopType type);
    static int WinnerId();
    static tp::GameState GameState() { return _instance ? _instance->gameState : tp::GameState::WAITING_FOR_PLAYERS; }
    /// The "isFirstMergedSmall" / "isFirstMergedMedium" settings.
    int isFirstMergedSmall() const;
    void setIsFirstMergedSmall(int v);
    int isFirstMergedMedium() const;
    void setIsFirstMergedMedium(int v);

    // ---- state changes -------------------------------------------------------------------
    /// Stores the state, then raises OnGameStateChanged (listeners run before it returns).
    void SetGameStateRPC(int gameStateInt);
    void SetGameState(tp::GameState state);
    /// Stores the winner without touching the state.
    void AnnonceWinnerRPC(int winnerId);
    /// The match begins: RUNNING, the tutorial hand, the variant pavement.
    void StartGame();
    /// Tutorial freeze: PAUSE without the event; lanes and their troops stand still.
    void PauseGame();
    /// Undoes PauseGame: RUNNING without the event.
    void ResumeGame();

    // ---- other services -------------------------------------------------------------------
    /// Creates the local side, then the bot side; called once by the level manager.
    void InitiatePlayers();
    /// Moves the queue displays for the level's layout (wide lanes or not).
    void PlaceTroopQUeueBot();
    /// The power upgrade effect at the anchor of size `index` (0 Small, 1 Medium, 2 Large).
    void ShowUpgradeEffectWithIndex(int index);
    /// The variant material paired with `mat` by name (" (Instance)" ignored), or `mat`.
    MaterialPtr GetBetterVisualMaterial(const MaterialPtr& mat) const;
    /// The body and other-parts materials of a side's troop models of one size
    /// (`Small`, `Medium` or `Large`; callers decide which size an Ultimate wears).
    std::pair<MaterialPtr, MaterialPtr> SideMaterials(tp::TroopType size, bool local) const;
    /// The scene's ambient light from the variant asset (every cohort).
    void ApplyBetterVisual();
    /// A short shake of the main camera, which then returns to its start position.
    void DashCameraShake();
    /// Puts the main camera at cameraStartPosition.
    void ResetCamera();

    // ---- difficulty and upgrades ----------------------------------------------------------
    /// The AI level of a bot troop of this size: the player's upgrade level scaled by a
    /// factor drawn from the range the winning streak selects, rounded half to even.
    int getAILevel(TroopType troopType);
    /// Adds one upgrade step to the size's stored multiplier.
    void IncreaseSmallPower();
    void IncreaseMediumPower();
    void IncreaseLargePower();
    /// A local troop crossed into an empty enemy half: hurry the bot's answer there.
    void MakeAICooldownFaster(Troop* tr);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task StartSequence();
    void OnPlayerHealthChanged(Player* player, int health);
    void SetLaneFreeze(bool frozen);
    void IncreasePower(TroopType size);
    EventToken healthToken_ = 0;
};

}  // namespace tp
