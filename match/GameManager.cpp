/*
 * Holds the state of one match and the two sides in it, and serves both to other code through
 * static lookups on `_instance`. The level manager writes the tuning and calls InitiatePlayers;
 * sides enter through RegisterPlayer. StartGame sets RUNNING, and a side's health reaching 0
 * stores the winner and sets GAME_OVER, both through SetGameStateRPC so that listeners hear of it.
 * PauseGame and ResumeGame write the state directly and freeze or release the lanes instead. The
 * static lookups return null, 0 or an empty default while there is no instance.
 */
#include "match/GameManager.h"

#include <cmath>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "core/BySize.h"
#include "core/GameSettings.h"
#include "match/LevelManager_Game.h"
#include "match/MatchPorts.h"
#include "core/Saturating.h"
#include "core/UpgradeLevels.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "troops/LanePairFreeze.h"
#include "troops/Troop.h"

namespace tp {

// ---- lifecycle ----------------------------------------------------------------------

void GameManager::Awake() {
    // The time scale is global, so a value left by an earlier scene would otherwise carry over
    // into this match.
    Time::setTimeScale(1);
    _instance = this;
    players.clear();
}

void GameManager::OnEnable() {
    // The event is static and outlives this object, and the handler captures `this`; OnDisable
    // must therefore unsubscribe with the token kept here.
    healthToken_ = Player::OnHealthChanged.Subscribe([this](Player* p, int h) { OnPlayerHealthChanged(p, h); });
}

void GameManager::OnDisable() { Player::OnHealthChanged.Unsubscribe(healthToken_); }

void GameManager::OnDestroy() {
    // If a newer manager has already put itself in `_instance`, destroying this one must not clear
    // it.
    if (_instance == this) _instance = nullptr;
}

void GameManager::Start() { StartCoroutine(StartSequence()); }

// Runs as a coroutine: the queue's placement objects are activated first, and the accessories
// follow after a wait of 0.1 seconds. The bot's accessory is chosen before the two ports are told
// to show accessories.
Task GameManager::StartSequence() {
    Time::setTargetFrameRate(60);
    PublisherSdk& sdk = PublisherSdk::Instance();
    if (sdk.PlayerCohort() == "FS_Frequency") {
        InterstitialConditions c;
        c.delayBeforeFirstInterstitial = 45;
        c.delayBetweenInterstitials = 45;
        c.gamesBetweenInterstitials = 1;
        c.delayBetweenRewardedVideoAndInterstitial = -1;
        sdk.SetInterstitialConditions(c);
    }
    Port<QueuePort>().ActivatePlacementObjects();
    co_await Wait{0.1f};
    // The draw comes first on every level, so the random stream does not depend on it.
    const int draw = Random::Range(0, 10);
    // Levels 0 and 1 give the bot the Default accessory whatever was drawn; on later levels a draw
    // of 0 does so.
    const int level = LevelManager_Game::GetCurrentLevel();
    if (draw == 0 || level == 0 || level == 1)
        AIRandomAccessories = AccessoriesType::Default;
    else
        AIRandomAccessories = AccessoriesType(Random::Range(1, 12));
    Port<AccessoryPort>().ShowAIAccessories();
    Port<QueuePort>().ShowQueueAccessories();
    ApplyBetterVisual();
}

// ---- registry -------------------------------------------------------------------------

void GameManager::RegisterPlayer(Player* player) {
    GameManager* gm = _instance;
    if (!gm || !player) return;
    const int id = player->Id();
    // The insertion is tried before anything else changes, so a refused side reaches neither
    // `players` nor the local and remote pointers, and the registry stays consistent.
    if (!gm->playerDict.emplace(id, player).second) {
        Log::Error("GameManager: a side with id " + std::to_string(id) + " is already registered");
        return;
    }
    gm->players.push_back(player);
    if (player->IsLocalPlayer)
        gm->localPlayer = player;
    else
        gm->remotePlayer = player;
}

Player* GameManager::GetPlayerById(int playerId) {
    GameManager* gm = _instance;
    if (!gm) return nullptr;
    auto it = gm->playerDict.find(playerId);
    if (it == gm->playerDict.end()) {
        Log::Error("GameManager: no side with id " + std::to_string(playerId));
        return nullptr;
    }
    return it->second;
}

Player* GameManager::LocalPlayer() { return _instance ? _instance->localPlayer : nullptr; }
Player* GameManager::RemotePlayer() { return _instance ? _instance->remotePlayer : nullptr; }

const Template& GameManager::GetTroopTemplate(TroopType type) {
    // The result is a reference, so the empty template for a bad type or a missing instance has to
    // be static to outlive the call.
    static const Template none;
    const int i = int(type);
    if (!_instance || i < 0 || i >= int(_instance->troopTemplates.size())) return none;
    return _instance->troopTemplates[size_t(i)];
}

int GameManager::WinnerId() { return _instance ? _instance->winnerId : 0; }

int GameManager::isFirstMergedSmall() const { return GameSettings::IsFirstMergedSmall(); }
void GameManager::setIsFirstMergedSmall(int v) { GameSettings::SetIsFirstMergedSmall(v); }
int GameManager::isFirstMergedMedium() const { return GameSettings::IsFirstMergedMedium(); }
void GameManager::setIsFirstMergedMedium(int v) { GameSettings::SetIsFirstMergedMedium(v); }

// ---- state --------------------------------------------------------------------------------

void GameManager::SetGameStateRPC(int gameStateInt) {
    gameState = tp::GameState(gameStateInt);
    OnGameStateChanged.Raise(gameState);
}

void GameManager::SetGameState(tp::GameState state) { SetGameStateRPC(int(state)); }

void GameManager::AnnonceWinnerRPC(int id) { winnerId = id; }

// The side whose health reached 0 has lost, so the winner is the other one: 0, the bot, when the
// local side fell, otherwise 1. The winner is stored before the state changes because listeners
// run inside that call and may read it. As `winnerId` also starts at 0, it means something only
// once a winner has been stored.
void GameManager::OnPlayerHealthChanged(Player* player, int health) {
    if (health != 0 || !player) return;
    winnerId = player->IsLocalPlayer ? 0 : 1;
    SetGameStateRPC(int(tp::GameState::GAME_OVER));
}

void GameManager::StartGame() {
    // Listeners of the state change run here, before the hand and the pavement materials below are
    // set.
    SetGameStateRPC(int(tp::GameState::RUNNING));
    if (hand) {
        if (LevelManager_Game::GetCurrentLevel() == 0) {
            hand->gameObject()->SetActive(true);
            hand->SetTrigger("Hand_2");
        } else {
            hand->gameObject()->SetActive(false);
        }
    }
    if (PublisherSdk::Instance().PlayerCohort() == "Better_Visual") {
        localPlayerPavementMat = GetBetterVisualMaterial(localPlayerPavementMat);
        BOTPavementMat = GetBetterVisualMaterial(BOTPavementMat);
    }
}

// The index names a pair of lanes, so walking the bot's list alone covers both sides. Freezing and
// releasing use the same Pause reason and must keep matching.
void GameManager::SetLaneFreeze(bool frozen) {
    Player* bot = GetPlayerById(0);
    if (!bot) return;
    const LanePairFreeze hold(LanePairFreeze::Reason::Pause);
    for (size_t i = 0; i < bot->allLanes.size(); ++i) hold.Apply(Troop::LanePair(int(i)), frozen);
}

void GameManager::PauseGame() {
    gameState = tp::GameState::PAUSE;
    SetLaneFreeze(true);
}

void GameManager::ResumeGame() {
    gameState = tp::GameState::RUNNING;
    SetLaneFreeze(false);
}

// ---- services -------------------------------------------------------------------------------

void GameManager::InitiatePlayers() {
    // Until this has run `mainCamera` may be null, and DashCameraShake and ResetCamera then do
    // nothing.
    mainCamera = Camera::main();
    Scene* s = scene();
    if (PlayerTemplate.valid()) s->Instantiate(PlayerTemplate);
    if (BOTTemplate.valid()) s->Instantiate(BOTTemplate);
}

// Reads the row from the level manager, which must have chosen it already; without a row the
// displays stay where they are.
void GameManager::PlaceTroopQUeueBot() {
    const Levels* row = LevelManager_Game::Instance ? LevelManager_Game::Instance->GetLevelData() : nullptr;
    if (!row) return;
    if (row->lane_L > 0) {
        if (tqui_Bot) tqui_Bot->transform()->setPosition(tqui_BotPos_L);
        if (tqui_Player) tqui_Player->transform()->setPosition(tqui_PlayerPos_L);
    } else {
        if (tqui_Bot) tqui_Bot->transform()->setPosition(tqui_BotPos_M);
        // This is a move relative to the current place, unlike the fixed positions of the other
        // cases, so a second call would shift the player's display by another 2.75.
        if (tqui_Player) tqui_Player->transform()->Translate({0, 2.75f, 0});
    }
}

void GameManager::ShowUpgradeEffectWithIndex(int index) {
    if (!UpgradeEffect.valid() || index < 0 || index >= int(UpgradeEffectPosition.size())) return;
    GameObject* anchor = UpgradeEffectPosition[size_t(index)];
    if (!anchor) return;
    GameObject* fx = scene()->Instantiate(UpgradeEffect);
    // The template's own rotation stays; only the position is placed.
    fx->transform()->setPosition(anchor->transform()->position() + UpgradeEffectOffset);
}

std::pair<MaterialPtr, MaterialPtr> GameManager::SideMaterials(tp::TroopType size, bool local) const {
    using Pair = std::pair<MaterialPtr, MaterialPtr>;
    // Each pair holds the body material first and the other parts second, with the sizes in the
    // order Small, Medium, Large.
    const BySize<Pair> mine{{BodyS_PlayerMat, OthersS_PlayerMat}, {BodyM_PlayerMat, OthersM_PlayerMat},
                            {BodyL_PlayerMat, OthersL_PlayerMat}};
    const BySize<Pair> bots{{BodyS_BOTMat, OthersS_BOTMat}, {BodyM_BOTMat, OthersM_BOTMat},
                            {BodyL_BOTMat, OthersL_BOTMat}};
    return (local ? mine : bots)[size];
}

MaterialPtr GameManager::GetBetterVisualMaterial(const MaterialPtr& mat) const {
    if (!mat || !bvreplacements) return mat;
    static const std::string kInstance = " (Instance)";
    std::string name = mat->name;
    // Removes every occurrence, as a copy of a copy carries the suffix twice: "Stone (Instance)
    // (Instance)" is looked up as "Stone". The first pair whose normal material has that name
    // wins.
    for (size_t at; (at = name.find(kInstance)) != std::string::npos;) name.erase(at, kInstance.size());
    for (const MaterialReplacer& pair : bvreplacements->materialReplacers)
        if (pair.NormalCase && pair.NormalCase->name == name) return pair.BetterVisualCase;
    return mat;
}

void GameManager::ApplyBetterVisual() {
    if (!bvreplacements) return;
    RenderSettings::ambientSkyColor = bvreplacements->skyColor;
    RenderSettings::ambientEquatorColor = bvreplacements->equatorColor;
    RenderSettings::ambientGroundColor = bvreplacements->groundColor;
    RenderSettings::ambientIntensity = bvreplacements->intensityMultiplier;
}

void GameManager::DashCameraShake() {
    if (!mainCamera) return;
    // The shake only looks random: its draws must not change the match.
    Random::EffectsScope effects;
    // Ending at the fixed start position keeps leftover offsets from adding up over many shakes.
    Tweens::ShakePosition(mainCamera->transform(), 0.25f, Vec3{0.1f, 0.1f, 0}, 10, 90, false, true)
        .OnComplete([this] { ResetCamera(); });
}

void GameManager::ResetCamera() {
    if (mainCamera) mainCamera->transform()->setPosition(cameraStartPosition);
}

// ---- difficulty --------------------------------------------------------------------------------

int GameManager::getAILevel(TroopType troopType) {
    const int s = GameSettings::WinningStreak();
    const int p = UpgradeLevels::ForSize(troopType);
    const LevelData* d = UpgradeLevels::TableInForce();
    static const LevelData fallback;
    if (!d) d = &fallback;
    float lo, hi;
    // The exact thresholds have ranges of their own. With HardGame_Condition 3 and
    // EasyGame_Condition 2, a streak of 4 or more is harder, 3 is hard, -1 to 2 is normal, -2 is
    // easy and -3 or less is easier. The tests depend on this order, since the normal case is
    // whatever remains apart from the easy threshold.
    if (s > d->HardGame_Condition) {
        lo = d->aiHarderRange_Min, hi = d->aiHarderRange_Max;
    } else if (s == d->HardGame_Condition) {
        lo = d->aiHardRange_Min, hi = d->aiHardRange_Max;
    } else if (s < -d->EasyGame_Condition) {
        lo = d->aiEasierRange_Min, hi = d->aiEasierRange_Max;
    } else if (s != -d->EasyGame_Condition) {
        lo = d->aiNormalRange_Min, hi = d->aiNormalRange_Max;
    } else {
        lo = d->aiEasyRange_Min, hi = d->aiEasyRange_Max;
    }
    const float f = Random::Range(lo, hi);
    // A factor of 0.5 turns level 5 into 2.5, which becomes 2, and level 7 into 3.5, which becomes
    // 4.
    const float x = f * float(p);
    // Halfway cases go to the even neighbour (the default rounding mode).
    return Saturating::ToInt(std::nearbyint(double(x)));
}

void GameManager::IncreasePower(TroopType size) {
    const LevelData* d = UpgradeLevels::TableInForce();
    if (!d) return;
    // The step is added to the stored multiplier, not multiplied into it; with no table in force
    // nothing is stored.
    GameSettings::SetPowerMultiplier(size, GameSettings::PowerMultiplier(size) + d->upgradeValue()[size]);
}

void GameManager::IncreaseSmallPower() { IncreasePower(TroopType::Small); }
void GameManager::IncreaseMediumPower() { IncreasePower(TroopType::Medium); }
void GameManager::IncreaseLargePower() { IncreasePower(TroopType::Large); }

void GameManager::MakeAICooldownFaster(Troop* tr) {
    Port<QueuePort>().MakeAICooldownFaster(tr);
}

}  // namespace tp
