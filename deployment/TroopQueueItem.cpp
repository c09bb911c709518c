/*
 * Runs one queue slot: it shows the icon of the current troop size, fills the charge bar and
 * announces the full charge. A local slot then stops and waits for the player's drop to restart it
 * through `RechargeAnimation`, while a bot slot waits out a reaction time, chooses a lane, deploys
 * and loops. `SetTroopType` may change the size in the middle of a fill, so the running sequence
 * looks up the shown model and `myTroop` again when it needs them. `fillDone` marks a slot ready
 * to be picked, and `goingToPosition` holds the fill back while the slot is moving.
 */
#include "deployment/TroopQueueItem.h"

#include <limits>

#include "core/GameSounds.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "core/BySize.h"
#include "core/GameConst.h"
#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "core/UpgradeLevels.h"
#include "deployment/ModelMaterialMapping.h"
#include "match/MatchPorts.h"
#include "deployment/DeploymentPorts.h"
#include "deployment/TroopShow.h"
#include "platform/runtime/Ports.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "troops/Troop.h"

namespace tp {
namespace {

GameState CurrentState() {
    return GameManager::_instance ? GameManager::GameState() : GameState::WAITING_FOR_PLAYERS;
}

// Returns a reference so that callers can increment the count. Without a game manager it hands out
// a dummy that is zeroed on each call, so such increments never add up.
int& SideCount(bool local) {
    static thread_local int none = 0;
    GameManager* gm = GameManager::_instance;
    if (!gm) return none = 0;
    return local ? gm->charPlayerCount : gm->charAICount;
}

int PlayerDrops() { return GameManager::_instance ? GameManager::_instance->charPlayerCount : 0; }

}  // namespace

void TroopQueueItem::Awake() {
    m_trans = {transform()->position(), transform()->localEulerAngles(), transform()->parent()};
    if (IsFirstSlot()) LookFront();
    else LookSide();
}

void TroopQueueItem::Start() { StartCoroutine(FirstRun()); }

bool TroopQueueItem::IsFirstSlot() const { return transform()->GetSiblingIndex() == 0; }

GameObject* TroopQueueItem::ShownIcon() const {
    for (GameObject* icon : Icons())
        if (icon && icon->activeSelf()) return icon;
    return nullptr;
}

Task TroopQueueItem::FirstRun() {
    co_await Wait{0.1f};
    for (GameObject* icon : Icons()) FireTrigger(icon, "Idle", true);
    // Every slot ends up facing front here, including those that `Awake` turned to the side.
    LookFront();
    GameManager* gm = GameManager::_instance;
    if (gm && PublisherSdk::Instance().PlayerCohort() == "Better_Visual") {
        if (fill && gm->bvreplacements) fill->color = gm->bvreplacements->CylinderFill;
        // The two stored materials are replaced as well as the bar colour, because each recharge
        // applies them again.
        defaultColor = gm->GetBetterVisualMaterial(defaultColor);
        OriginalColor = gm->GetBetterVisualMaterial(OriginalColor);
    }
    if (auto* mesh = GetComponentInChildren<SkinnedMeshRenderer>()) mesh->setMaterial(defaultColor);
}

void TroopQueueItem::LookFront() {
    if (!transform()->parent()) return;
    for (GameObject* icon : Icons())
        if (icon) icon->transform()->setLocalEulerAngles(lookingFront);
}

void TroopQueueItem::LookSide() {
    if (!transform()->parent()) return;
    for (GameObject* icon : Icons())
        if (icon) icon->transform()->setLocalEulerAngles(lookingSide);
}

void TroopQueueItem::FireTrigger(GameObject* icon, const char* trigger, bool onDescendant) {
    if (!icon) return;
    // Icons of sizes not shown are inactive; their animators still take the trigger.
    Animator* anim = onDescendant ? icon->GetComponentInChildren<Animator>(true) : icon->GetComponent<Animator>();
    if (anim) anim->SetTrigger(trigger);
}

void TroopQueueItem::SetTroopType(TroopType troopType, bool fromSpin) {
    const std::string tail = std::string(TroopTypeName(troopType)) + " :  : " + gameObject()->name();
    Log::Debug("troopType got called: " + tail);
    switch (troopType) {
        case TroopType::Large:
            if (L_Icon) {
                L_Icon->SetActive(true);
                MyScaleIndex = 2;
                FireTrigger(L_Icon, "Idle", true);
            }
            break;
        case TroopType::Medium:
            // The effect plays only on a step up from Small, that is, when neither the Medium nor
            // the Large icon is showing yet. Switching it off and on restarts an effect that is
            // still active.
            if (fromSpin && !(M_Icon && M_Icon->activeSelf()) && !(L_Icon && L_Icon->activeSelf())) {
                if (GameManager* gm = GameManager::_instance; gm && gm->TierChangeFX) {
                    gm->TierChangeFX->SetActive(false);
                    gm->TierChangeFX->SetActive(true);
                }
            }
            if (!isLocalPlayer && S_Icon) S_Icon->SetActive(false);
            if (M_Icon) {
                M_Icon->SetActive(true);
                MyScaleIndex = 1;
                FireTrigger(M_Icon, "Idle", true);
            }
            Log::Debug("troopType finshed called: " + tail);
            break;
        case TroopType::Small:
            if (!isLocalPlayer && M_Icon) M_Icon->SetActive(false);
            if (S_Icon) {
                S_Icon->SetActive(true);
                MyScaleIndex = 0;
                FireTrigger(S_Icon, "Idle", true);
            }
            break;
        case TroopType::Ultimate:
            break;
    }
    // The bot's designated slot changes size after every bot deployment: one model at a
    // time, or a Large model would linger behind the smaller ones.
    if (!isLocalPlayer && int(troopType) < kTunedSizes) {
        GameObject* shown = Icons()[troopType];
        if (shown)
            for (GameObject* icon : Icons())
                if (icon && icon != shown) icon->SetActive(false);
    }
    // Must be set before `ShowLevel`, which looks up the bot's level by `myTroop`.
    myTroop = troopType;
    if (isLocalPlayer) {
        // The label follows `MyScaleIndex`, the size whose icon was last switched on, so a size
        // without an icon does not change it.
        SetLabel(UpgradeLevels::ForSize(TroopType(MyScaleIndex)));
    }
    if (!levelSHowed) {
        ShowLevel();
        levelSHowed = true;
    }
}

void TroopQueueItem::ShowLevel() {
    if (isLocalPlayer) return;
    if (GameManager* gm = GameManager::_instance) myAILevel = gm->getAILevel(myTroop);
    SetLabel(myAILevel);
}

void TroopQueueItem::SetLabel(int level) {
    if (tmp) tmp->text = levelPrefix + std::to_string(level);
}

int TroopQueueItem::GetRespawnTime() const {
    GameManager* gm = GameManager::_instance;
    if (!gm) return 0;
    return BySize<int>{gm->RespawnRate_Tier1, gm->RespawnRate_Tier2, gm->RespawnRate_Tier3}[myTroop];
}

// Returns points added to the level row's critical ratio. A win streak raises the bot's chance of
// a critical deployment and a losing streak of two or more lowers it; streaks from -1 to 1 add
// nothing.
float TroopQueueItem::GetCritical() {
    const int streak = PlayerPrefs::GetInt(GameConst::PREFS_WINNING_STREAK, 0);
    if (streak >= 3) return 250;
    if (streak == 2) return 15;
    if (streak <= -2) return -10;
    return 0;
}

// Answers the nearest threat: for each lane pair it takes the first local troop in the lane's list
// and measures its distance to this slot. The bot lane paired with the closest one wins, provided
// it can take a troop. If no lane qualifies, the first bot lane that can deploy is used, and null
// means none can.
Lane* TroopQueueItem::BOTLane() const {
    GameManager* gm = GameManager::_instance;
    if (!gm || !gm->playerDict.count(0) || !gm->playerDict.count(1)) return nullptr;
    const std::vector<Lane*>& bot = GameManager::GetPlayerById(0)->allLanes;
    const std::vector<Lane*>& local = GameManager::GetPlayerById(1)->allLanes;
    const Vec3 here = transform()->position();
    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    size_t chosen = 0;
    // Lanes pair up by index, so the loop stops at the end of the shorter list.
    for (size_t i = 0; i < local.size() && i < bot.size(); ++i) {
        Troop* leading = nullptr;
        for (Troop* t : local[i]->allAddedTroops)
            if (t && t->player && t->player->IsLocalPlayer) { leading = t; break; }
        if (!leading) continue;
        const Vec3 at = leading->transform()->position();
        const float d = Distance(here, at);
        // Troops at or below y = -3.5 are not considered, and the strict comparison keeps the
        // earlier lane on equal distances.
        if (d < best && at.y > -3.5f && bot[i]->CanDeploy()) {
            best = d;
            found = true;
            chosen = i;
        }
    }
    if (found && bot[chosen]->CanDeploy()) return bot[chosen];
    for (Lane* lane : bot)
        if (lane->CanDeploy()) return lane;
    return nullptr;
}

void TroopQueueItem::SetBarWidth(float width) {
    if (fill) fill->size = {width, kFullWidth};
}

// Without a bar sprite the width comes from `barWidth_`, so the slot still charges.
float TroopQueueItem::BarWidth() const { return fill ? fill->size.x : barWidth_; }

void TroopQueueItem::SetModelColorful(bool colored) {
    if (auto* mapping = GetComponentInChildren<ModelMaterialMapping>()) mapping->MakeItemColorful(colored);
}

void TroopQueueItem::ShowAccessoryColours(bool colored) {
    // The preview owns the sequence, so it stops if that model is hidden meanwhile.
    if (auto* show = GetComponentInChildren<TroopShow>()) show->StartCoroutine(show->AssignColoredMaterial(colored));
}

void TroopQueueItem::RechargeAnimation() {
    SetBarWidth(0);
    StartCoroutine(Recharge());
}

// One pass of the loop is reset, fill, charged, deploy. A local slot leaves through `co_return`
// after its first pass; a bot slot repeats for as long as its object runs the sequence.
Task TroopQueueItem::Recharge() {
    for (;;) {
        // Reset: grey model, empty bar.
        SetModelColorful(false);
        if (auto* mesh = GetComponentInChildren<SkinnedMeshRenderer>()) mesh->setMaterial(defaultColor);
        ShowAccessoryColours(false);
        SetBarWidth(0);
        barWidth_ = 0;
        fillDone = false;

        // Filling.
        while (goingToPosition) co_await Wait{0.1f};
        if (foreground) foreground->setEnabled(true);
        const int count = SideCount(isLocalPlayer);
        // The first slot fills at once while its side's count is 0. The player's count rises on a
        // drop and the bot's on a full charge, so the bot's first slot gets this only for its
        // first charge, while other slots always take the full respawn time.
        const float T = count == 0 && IsFirstSlot() ? 0.0f : float(GetRespawnTime());
        SetBarWidth(0);
        barWidth_ = 0;
        msh = GetComponentInChildren<SkinnedMeshRenderer>();
        isCriticalAI_ = false;
        // At each frame's end the bar fills on where the loop below would have: one step,
        // unless it is full or the game paused (the sequence is then resumed to see to it).
        const std::function<bool()> fillsOn = [&] {
            if (!(BarWidth() < kFullWidth) || CurrentState() == GameState::PAUSE) return false;
            FillStep(T);
            return true;
        };
        while (BarWidth() < kFullWidth) {
            // Pausing keeps the width reached so far; the state is polled every 0.1 seconds until
            // the fill can go on.
            if (CurrentState() == GameState::PAUSE) {
                co_await Wait{0.1f};
                continue;
            }
            FillStep(T);
            co_await EndOfFrameWhile{&fillsOn};
        }

        // Charged.
        ShowAccessoryColours(true);
        // Counted at full charge, before the reaction wait and whether or not a deployment
        // follows.
        if (!isLocalPlayer) ++SideCount(false);
        StartCoroutine(BlinkCircle());
        SetModelColorful(true);
        // The icon is matched by identity to find its size, since each size has its own wave
        // trigger.
        if (GameObject* icon = ShownIcon()) {
            static constexpr BySize<const char*> kWave{"Wave_S", "Wave_M", "Wave_L"};
            for (TroopType size : TunedSizes())
                if (Icons()[size] == icon) FireTrigger(icon, kWave[size], false);
        }
        // The model shown now: the bot's slot may have changed size while it filled.
        msh = GetComponentInChildren<SkinnedMeshRenderer>();
        if (msh) msh->setMaterial(OriginalColor);
        barWidth_ = kFullWidth;
        // The last fill step can overshoot, so the width is set back to exactly full.
        if (fill) fill->size.x = kFullWidth;

        if (!isLocalPlayer) {
            const Levels* row = LevelManager_Game::Instance ? LevelManager_Game::Instance->GetLevelData() : nullptr;
            float D = row ? row->AI_DeploymentTime_G23 : 0.0f;
            const int ratio = row ? row->AI_DeploymentTime_Critical_Ratio : 0;
            const int g = Random::Range(0, 100);
            // With a ratio of 20 and a win streak of 2 the sum is 35, so a draw of 35 or less is
            // critical. A streak of 3 adds 250, which beats every draw for any ratio of zero or
            // more, and a ratio of 5 with a losing streak of 2 gives -5, which never succeeds.
            if (GetCritical() + float(ratio) >= float(g)) {
                isCriticalAI_ = true;
                D = row ? row->AI_DeploymentTime_Critical : 0.0f;
            }
            // A bot slot that was sped up during its fill skips the reaction wait altogether.
            if (fasterSpeedMultiplier == 1) co_await ReactionWait(D);
        }
        // A speed-up lasts for one charge. It is cleared only after the reaction wait, which reads
        // it to end early.
        fasterSpeedMultiplier = 1;
        // On level 0 the bot holds its charged troop until the player has dropped one.
        if (!isLocalPlayer && LevelManager_Game::GetCurrentLevel() == 0)
            while (PlayerDrops() == 0) co_await Wait{0.1f};
        if (isLocalPlayer) {
            Port<HapticPort>().LightHapticCalled();
            GameSounds::Play(GameSound::SlotCharged);
            Port<DeploymentScreenPort>().StartSpinWheel();
        }
        // Set after all the waits above; a press on the model is refused until this is true.
        fillDone = true;

        // Deploy.
        while (CurrentState() == GameState::PAUSE) co_await Wait{0.1f};
        if (isLocalPlayer) co_return;
        // A bot slot that finds the match not running drops this charge and starts filling again.
        if (CurrentState() != GameState::RUNNING) continue;

        Lane* lane = nullptr;
        bool answer = false;
        // A request for a faster answer overrides the lane choice: the bot deploys opposite the
        // asking lane and does not wait for a merge there. The asking troop may be gone by now,
        // hence the check before its flag is cleared.
        if (Lane* asked = coolDownFasterLane; asked && asked->myOppositeLane) {
            lane = asked->myOppositeLane;
            if (Troop* asker = coolDownFasterRequested.get()) asker->cooldownFasterDone = false;
            answer = true;
        }
        if (!lane) {
            lane = BOTLane();
            // With every bot lane blocked the slot keeps its charge and looks again each second.
            while (!lane) {
                co_await Wait{1.0f};
                lane = BOTLane();
            }
        }
        if (!answer && lane->MergeOngoing) {
            const std::function<bool()> merging = [lane] { return lane->MergeOngoing; };
            co_await EndOfFrameWhile{&merging};
        }
        // The tap belongs to the slot, so it stops with the slot's object.
        StartCoroutine(lane->Tap(myTroop, myAILevel, isCriticalAI_));
    }
}

void TroopQueueItem::FillStep(float T) {
    float w = BarWidth();
    // The step is the frame's share of the full width. With T = 4 and a frame of 0.02 seconds it
    // adds 0.5 percent, so the bar takes 200 frames, or 100 with a multiplier of 2. A T of 0 fills
    // it in one step and avoids the division.
    w = T > 0 ? w + Time::deltaTime() * kFullWidth * fasterSpeedMultiplier / T : kFullWidth;
    barWidth_ = w;
    SetBarWidth(w);
}

Task TroopQueueItem::ReactionWait(float fullWait) {
    // The short wait is 0.3 to 0.8 of the full one: for 5 seconds and a draw of 0.4 it is 2
    // seconds.
    const float shortWait = fullWait * Random::Range(0.3f, 0.8f);
    // A negative time from the level row means no wait at all.
    if (fullWait < 0) co_return;
    float elapsed = 0;
    const std::function<bool()> goesOn = [&] { return ReactionGoesOn(elapsed, shortWait, fullWait); };
    co_await EndOfFrameWhile{&goesOn};
}

bool TroopQueueItem::ReactionGoesOn(float& elapsed, float shortWait, float fullWait) const {
    elapsed += Time::deltaTime();
    // A speed-up that arrives during the wait ends it on the next check.
    if (fasterSpeedMultiplier > 1) return false;
    // The short wait answers the player's very first troop; it is chosen anew each frame.
    const float remaining = (PlayerDrops() == 1 ? shortWait : fullWait) - elapsed;
    return !(remaining < 0);
}

Task TroopQueueItem::BlinkCircle() {
    GameObject* bar = fill ? fill->gameObject() : nullptr;
    // Blinking switches the bar's object off, and if that were the slot itself its own sequences
    // would stop with it.
    if (!bar || bar == gameObject()) co_return;
    for (int i = 0; i < 2; ++i) {
        bar->SetActive(false);
        co_await Wait{0.1f};
        bar->SetActive(true);
        co_await Wait{0.1f};
    }
    bar->SetActive(true);
}

// Slides the slot to a new place over one second of game time, showing its icons from the side
// meanwhile. `goingToPosition` stays set until the end, so a recharge started during the move
// begins to fill only on arrival.
Task TroopQueueItem::ReachToPosition(Vec3 targetPos) {
    if (MyPlacementObj) MyPlacementObj->SetActive(false);
    goingToPosition = true;
    LookSide();
    const Vec3 offset = targetPos - transform()->position();
    float remaining = 1.0f;
    while (remaining > 0) {
        // Each frame covers its share of the whole offset; the shares add up to about 1, so the
        // slot ends close to the target without being snapped onto it.
        transform()->Translate(offset * Time::deltaTime());
        co_await EndOfFrame{};
        remaining -= Time::deltaTime();
    }
    for (GameObject* icon : Icons()) FireTrigger(icon, "Idle", true);
    if (IsFirstSlot()) {
        LookFront();
        if (MyPlacementObj) MyPlacementObj->SetActive(true);
    } else if (MyPlacementObj) {
        MyPlacementObj->SetActive(false);
    }
    goingToPosition = false;
}

Task TroopQueueItem::DisableEnableAtLastPos() {
    GameObject* icon = ShownIcon();
    // When no icon is active, the Large one is used, and it is left switched on afterwards.
    if (!icon) icon = Icons()[TroopType::Large];
    if (!icon) co_return;
    // The icon was looked up beforehand because `ShownIcon` skips inactive ones and could not find
    // it again after this.
    icon->SetActive(false);
    co_await Wait{0.5f};
    icon->SetActive(true);
}

}  // namespace tp
