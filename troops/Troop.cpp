/*
 * Drives one troop from its first run until it leaves the match. Each physics step checks whether
 * it is still in range and sets its velocity, while contacts choose push animations, drain its
 * water bar and may merge it into a friend ahead. A merge replaces two troops with a new one and
 * an empty bar makes a troop sink; both hold the lane pair still through LanePairFreeze for a
 * moment. These paths share mergeOngoing, attackFallAnimationInProgress and ForcedPushInProgress,
 * which decide who may move or react. SetupTroop has to name the owner before movement starts,
 * because direction and winning depend on the side.
 */
#include "troops/Troop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <typeinfo>

#include "battlefield/Lane.h"
#include "battlefield/Obstacle.h"
#include "battlefield/Player.h"
#include "troops/LanePairFreeze.h"
#include "troops/TroopColours.h"
#include "core/BySize.h"
#include "match/GameManager.h"
#include "core/GameSounds.h"
#include "core/LevelData.h"
#include "match/MatchPorts.h"
#include "core/UpgradeLevels.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace tp {

namespace {

/// A float as the log writes it: the shortest text that reads back the same value.
std::string FloatText(float v) {
    // The shortest form of a float is far below 32 characters, so the conversion cannot run out of
    // room and its error code is not read.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool IsRunning() { return GameManager::GameState() == GameState::RUNNING; }

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void Troop::Awake() {
    // OnCollisionEnter2D compares this level time with the current one: only a troop at most one
    // second old may shift its lane pair.
    startTime = Time::timeSinceLevelLoad();
    m_trans = transform();
    _collider2D = GetComponentInChildren<BoxCollider2D>();
    // Contacts resize the collider from this stored size, not from its current one, so repeated
    // contacts do not add up.
    if (_collider2D) colliderSize = _collider2D->size();
    _rigidbody2D = GetComponent<Rigidbody2D>();
    ShowWaterBar(false);
    // Invoke finds the method by this text, so it must match the one OnCollisionEnter2D passes.
    RegisterMethod("PlayPushAgain", [this] { PlayPushAgain(); });
}

void Troop::SetupTroop(Player* owner, int id) {
    // The two sides face opposite ways. An owner that is null or neither player leaves the
    // rotation as it is.
    if (rot) {
        if (owner && owner == GameManager::LocalPlayer())
            rot->setLocalEulerAngles({0, 0, -180});
        else if (owner && owner == GameManager::RemotePlayer())
            rot->setLocalEulerAngles({0, 0, 0});
    }
    player = owner;
    troopId = id;
}

// Without an owner this is false, so a troop not yet set up is treated as the bot's.
bool Troop::IsLocal() const { return player && player->IsLocalPlayer; }

void Troop::Start() { StartCoroutine(FirstRun()); }

Task Troop::FirstRun() {
    GameManager* gm = GameManager::_instance;
    StartCoroutine(EnableAccessories());
    previousPosition = Position();
    // A troop made by a merge already has mergeOngoing set by HandleMergeWorks; firing Run here
    // would cut into its merge animation. Run is still remembered below, so that it has a trigger
    // to resume when the merge ends.
    if (!mergeOngoing) Fire("Run");
    if (!mergeOngoing && IsLocal()) GameSounds::Play(GameSound::Walk);
    lastAnimTrigger = "Run";
    firstRunTime = Time::realtimeSinceStartup();
    stateToken_ = GameManager::OnGameStateChanged.Subscribe(
        [this](tp::GameState s) { GameManager_OnGameStateChanged(s); });
    // Scales how fast this troop's own bar drains, so two equal troops in a duel seldom run dry
    // together.
    randomVariation = Random::Range(0.8f, 1.25f);
    if (waterHealth && gm) waterHealth->color = IsLocal() ? gm->playerWater : gm->BOTWater;
    if (waterHealth && waterHealth->transform()->parent()) {
        // The ultimate troop keeps its template's bar.
        static constexpr BySize<float> kBarWidth{0.05f, 0.07f, 0.09f};
        if (troopType != TroopType::Ultimate)
            waterHealth->transform()->parent()->setLocalScale({kBarWidth[troopType], 0.1f, 1});
    }
    // Only a bot troop watches for the tutorial hand, and only if the player has placed nothing
    // when it first runs.
    if (!IsLocal() && gm && gm->charPlayerCount == 0) StartCoroutine(CheckForHandHelp());

    const LevelData* table = UpgradeLevels::TableInForce();
    if (_rigidbody2D && table) {
        // The level adds to the body's mass, which is also the strength with which this troop
        // drains an opponent's bar. With a step of 0.5, level 3 adds 1.5 to the mass.
        const float step = table->upgradeValue()[troopType];
        int level = IsLocal() ? UpgradeLevels::ForSize(troopType) : myAILevel;
        _rigidbody2D->setMass(_rigidbody2D->mass() + step * float(level));
    }

    // obstaclePushStrength keeps its earlier value for the first second, and for good when there
    // is no table.
    co_await Wait{1.0f};
    if (table) {
        obstaclePushStrength = table->obstaclePushStrength()[troopType];
    }
}

void Troop::OnDestroy() { GameManager::OnGameStateChanged.Unsubscribe(stateToken_); }

bool Troop::ResetAsBuilt(const Component& built) {
    // Refuses a derived type, whose additional fields this copy would miss, and a troop whose
    // subscription token is not zero. The refusal comes before any field is touched, so a false
    // result leaves the troop as it was.
    if (typeid(*this) != typeid(Troop) || stateToken_ != 0) return false;
    const auto& b = static_cast<const Troop&>(built);
    // Kept, this tree's own: rot, anim, selfAnim, waterHealth, meshRnd, modelTrans and
    // buildAccessories (authored, never set at run time). Everything else as built: the
    // sets built at run time went with the rest of what was added to the tree.
    troopType = b.troopType;
    // The body, the collider and m_trans are cleared instead of copied, as the template's pointers
    // would lead to another tree; Awake looks them up again. The owner and lane must likewise be
    // given anew.
    _rigidbody2D = nullptr;
    _collider2D = nullptr;
    speed = b.speed;
    myLane = nullptr;
    randomVariation = b.randomVariation;
    colliderSize = b.colliderSize;
    m_trans = nullptr;
    obstaclePushStrength = b.obstaclePushStrength;
    myAILevel = b.myAILevel;
    isCriticalAI = b.isCriticalAI;
    mergeBlocked = b.mergeBlocked;
    firstRunTime = b.firstRunTime;
    player = nullptr;
    troopId = b.troopId;
    cooldownFasterDone = b.cooldownFasterDone;
    isInRange = b.isInRange;
    createdFromMerge = b.createdFromMerge;
    attackFallAnimationInProgress = b.attackFallAnimationInProgress;
    previousPosition = b.previousPosition;
    troopMovementType = b.troopMovementType;
    pushAnimationPlayed = b.pushAnimationPlayed;
    lastAnimTrigger = b.lastAnimTrigger;
    forceShiftDone = b.forceShiftDone;
    startTime = b.startTime;
    ForcedPushInProgress = b.ForcedPushInProgress;
    isPushingObstacle = b.isPushingObstacle;
    separationOngoing = b.separationOngoing;
    mergeOngoing = b.mergeOngoing;
    canEnableAccessories = b.canEnableAccessories;
    allAccessories.clear();
    collidedTroop = {};
    fellIntoWater = b.fellIntoWater;
    allTroopsToResumeAttackFail.clear();
    // Fresh events drop the listeners of the former use, which would otherwise hear the next
    // troop.
    OnTroopMovementTypeChanged = {};
    OnTriggerFired = {};
    return true;
}

// ---- properties ----------------------------------------------------------------------------

void Troop::SetIsInRange(bool value) {
    // Only a change gets past this line, so the lane removal and the damage below happen once per
    // exit and not on each physics step.
    if (value == isInRange) return;
    isInRange = value;
    if (value) return;
    if (myLane) std::erase(myLane->allAddedTroops, this);
    const float y = Position().y;
    const bool local = IsLocal();
    // Leaving beyond the middle, in the enemy's half, scores. A local troop (player 1) going out
    // at y 3 deals 100 damage to player 0; going out at y -3 it only leaves its lane's list.
    if ((local && y > 0) || (!local && y < 0)) {
        Port<LaneGridPort>().ShowWinGamePlatformAnimation(local, myLane);
        if (Player* enemy = GameManager::GetPlayerById(local ? 0 : 1)) enemy->ApplyDamage(100);
    }
}

void Troop::SetTroopMovementType(tp::TroopMovementType value) {
    // Listeners hear changes only, although DirectionUpdate calls this after every move.
    if (value == troopMovementType) return;
    troopMovementType = value;
    OnTroopMovementTypeChanged.Raise(value);
}

// ---- movement ---------------------------------------------------------------------------------

void Troop::FixedUpdate() {
    // A troop in the water neither walks nor leaves the range: released from the fall's
    // freeze it would otherwise glide on while sinking, and could cross the enemy's
    // line and win from the water.
    if (!IsRunning() || separationOngoing || fellIntoWater) {
        SetVelocity({0, 0});
        return;
    }
    MovementFixedUpdate();
}

void Troop::MovementFixedUpdate() {
    if (!player || !IsRunning()) {
        // FixedUpdate has already tested the match state, so through it only a troop without an
        // owner gets here. Its speed is lost, not just paused.
        if (anim) anim->setEnabled(false);
        speed = 0;
        return;
    }
    // A troop held by a fall stands still unless its last trigger is Run and it is not merging:
    // one that was walking freely walks on. Clearing pushAnimationPlayed lets the next contact
    // after the hold play its push.
    if (attackFallAnimationInProgress && (lastAnimTrigger != "Run" || mergeOngoing)) {
        pushAnimationPlayed = false;
        SetVelocity({0, 0});
        return;
    }

    // Where it stands now; it still stands there at the end unless leaving the range or
    // the match ran other code (that may move troops) on the way.
    const Vec3 pos = Position();
    const float y = pos.y;
    const bool local = IsLocal();
    bool ranOthers = false;
    if (myLane) {
        const Lane* opposite = myLane->myOppositeLane;
        if (!opposite) {
            // The lanes are paired 0.3 s after they open; until then there is no far
            // line to leave the range by.
            isInRange = true;
        } else {
            const float vy = VelocityY();
            const float own = myLane->startPos.y;
            const float opp = opposite->startPos.y;
            if (local) {
                // With the own line at y -5 and the far one at 5, a local troop moving up is in
                // range below 5, and one moving down is in range between -5.2 and 5. The 0.2 lets
                // it be pushed slightly behind its start before it counts as out.
                if ((vy > 0 && y < opp) || (vy < 0 && y > own - 0.2f && y < opp)) {
                    isInRange = true;
                } else if (-0.01f < vy && vy < 0.01f) {
                    // A troop that hardly moves counts as in range wherever it stands, so standing
                    // still never scores.
                    isInRange = true;
                } else {
                    Log::Error("Player not in range: " + FloatText(vy) + " : " + FloatText(y));
                    // SetIsInRange runs other code only when the troop was in range until now; the
                    // flag is read before the call changes it.
                    ranOthers = ranOthers || isInRange;
                    SetIsInRange(false);
                }
            } else {
                // The bot's side is judged by position alone, with 0.2 of slack at both ends: with
                // its own line at 5 and the far one at -5, it is in range between -5.2 and 5.2.
                const bool inRange = y > opp - 0.2f && y < own + 0.2f;
                ranOthers = ranOthers || (isInRange && !inRange);
                SetIsInRange(inRange);
            }
        }
    }

    // The match state is asked again because the exit just handled may have dealt damage and ended
    // the match.
    if (!isInRange || !IsRunning()) {
        SetVelocity({0, 0});
        // Pushed back out through its own half of the field.
        if ((local && y < 0) || (!local && y > 0)) {
            // SetIsInRange has taken a troop that just left off its lane's list, so Retire can
            // also schedule its removal.
            Retire(this);
            ranOthers = true;
        }
    } else if (!ForcedPushInProgress) {
        // The speed is scaled by the physics step: 100 at a step of 0.02 s gives a velocity of 2,
        // upward for the local side and downward for the bot. During a forced shift the velocity
        // is left alone, as the shift moves the transform itself.
        SetVelocity(Vec2{0, local ? 1.0f : -1.0f} * (speed * Time::fixedDeltaTime()));
    }
    DirectionUpdate(ranOthers ? Position() : pos);
}

// A troop out of the match (fallen, merged into another, pushed back out) never comes
// back: it leaves the scene two seconds later (whoever looks at it as it goes still
// finds it), unless its lane still counts it (the end of the match pays coins per troop
// still listed). Its tree is then kept by the scene and made new for the next troop of
// its template (Scene::Instantiate), not freed.
constexpr float kRetiredSeconds = 2;

void Troop::Retire(Troop* t) {
    GameObject* go = t->gameObject();
    // A troop its lane still lists is only made inactive. Callers that want the object removed
    // erase it from the list first, as StartMerge and MakeItFall do.
    go->SetActive(false);
    if (t->myLane && std::find(t->myLane->allAddedTroops.begin(), t->myLane->allAddedTroops.end(), t) !=
                         t->myLane->allAddedTroops.end())
        return;
    if (Scene* s = go->scene()) s->Destroy(go, kRetiredSeconds);
}

void Troop::DirectionUpdate(Vec3 pos) {
    // A troop that has not moved keeps its last movement type.
    if (pos == previousPosition) return;
    const Vec3 d = (pos - previousPosition).normalized();
    // Pulling means moving back towards the own side. Going from y 1 to 0.9 is Pulling for a local
    // troop and Pushing for a bot's; a purely sideways move counts as Pushing.
    if (IsLocal())
        SetTroopMovementType(d.y < 0 ? TroopMovementType::Pulling : TroopMovementType::Pushing);
    else
        SetTroopMovementType(d.y > 0 ? TroopMovementType::Pulling : TroopMovementType::Pushing);
    previousPosition = pos;
}

void Troop::Update() {
    if (cooldownFasterDone || !IsLocal() || !myLane || !myLane->myOppositeLane) return;
    // A local troop past the middle with no enemy left in the opposite lane speeds up the bot's
    // cooldown. The flag is set first, so each troop asks for this once.
    if (myLane->myOppositeLane->allAddedTroops.empty() && Position().y > 0) {
        cooldownFasterDone = true;
        if (GameManager* gm = GameManager::_instance) gm->MakeAICooldownFaster(this);
    }
}

// Slides the lane pair up by about 0.7 units in 0.2 s to make room at the local start line.
// Velocities are zeroed and ForcedPushInProgress keeps MovementFixedUpdate from setting them
// again, while the colliders are off so that the moving troops do not collide. The lists are
// copied anew on each pass, so a troop that joins during the shift is moved from the next frame
// on.
Task Troop::SimulateForcedShift() {
    ForcedPushInProgress = true;
    constexpr float duration = 0.2f;
    float remaining = duration;
    Lane* lane = myLane;
    Lane* opposite = lane ? lane->myOppositeLane : nullptr;
    auto forEach = [&](auto&& fn) {
        // Copies: a troop may leave a list while the shift moves it.
        if (lane)
            for (Troop* t : std::vector<Troop*>(lane->allAddedTroops)) fn(t, false);
        if (opposite)
            for (Troop* t : std::vector<Troop*>(opposite->allAddedTroops)) fn(t, true);
    };
    forEach([](Troop* t, bool) {
        t->SetVelocity({0, 0});
        t->ForcedPushInProgress = true;
        t->SetColliderEnabled(false);
    });
    while (remaining > 0) {
        const float dt = Time::deltaTime();
        // A frame of 0.05 s moves a troop by 0.05 * 0.7 / 0.2 = 0.175. The last frame is not
        // shortened, so the total may go slightly past 0.7.
        const Vec3 step{0, dt * 0.7f / duration, 0};
        forEach([&](Troop* t, bool far) {
            // Troops of the local lane always move; those of the opposite lane move only while
            // their last trigger is something other than Run, as after a contact.
            if (!far || t->lastAnimTrigger != "Run") t->transform()->Translate(step);
        });
        remaining -= dt;
        co_await EndOfFrame{};
    }
    ForcedPushInProgress = false;
    forEach([](Troop* t, bool) {
        t->ForcedPushInProgress = false;
        t->SetColliderEnabled(true);
    });
}

void Troop::GameManager_OnGameStateChanged(tp::GameState state) {
    if (state != GameState::GAME_OVER) return;
    const int winner = GameManager::WinnerId();
    const bool local = IsLocal();
    // Player 1 is the local side and 0 the bot. The winner's troops dance; the others freeze in
    // their current pose.
    if ((winner == 1 && local) || (winner == 0 && !local))
        Fire("Dance");
    else if (anim)
        anim->setEnabled(false);
}

// ---- contacts ------------------------------------------------------------------------------------

void Troop::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject;
    const std::string size = TroopTypeName(troopType);

    // 1. Obstacles.
    if (other && other->GetComponentInParent<Obstacle>()) {
        // Remembered as well as fired, so PlayPushAgain can repeat it. An obstacle without a troop
        // ends at the check below.
        FireAndRemember(size + "PushSame");
        isPushingObstacle = true;
    } else {
        isPushingObstacle = false;
    }
    // 2. Only troops go further.
    Troop* ot = other ? other->GetComponentInParent<Troop>() : nullptr;
    if (!ot) return;

    // 3. A slow troop may start its push animation again.
    const float vy = std::fabs(VelocityY());
    if (!attackFallAnimationInProgress && vy < 1.0f && lastAnimTrigger == "Run") pushAnimationPlayed = false;
    if (!mergeOngoing && vy < 1.0f) pushAnimationPlayed = false;
    // 4.
    if (pushAnimationPlayed || attackFallAnimationInProgress || mergeOngoing) return;

    GameManager* gm = GameManager::_instance;
    const bool local = IsLocal();
    const bool enemy = ot->player != player;

    // 5. A fresh local troop blocked at its start line makes room.
    if (local && !createdFromMerge && !forceShiftDone && myLane && Position().y <= myLane->startPos.y &&
        Time::timeSinceLevelLoad() - startTime <= 1.0f && !myLane->allAddedTroops.empty() &&
        !myLane->allAddedTroops.front()->isPushingObstacle) {
        // Set before the shift starts, so a troop asks for it at most once. Troops made by a merge
        // never do, and neither does one whose lane leader is pushing an obstacle.
        forceShiftDone = true;
        StartCoroutine(SimulateForcedShift());
    }

    // 6. Size rules.
    if (ot->troopType == troopType) {
        // Equal sizes double the size name, whichever side the other troop is on. With a friend
        // ahead, step 7 then replaces this trigger with the PushSame one, which is the one
        // remembered.
        FireAndRemember(size + size + "Push");
    } else if (enemy) {
        FireAndRemember(size + TroopTypeName(ot->troopType) + "Push");
        GameSounds::Play(GameSound::Push);
        if (_collider2D) _collider2D->setSize(colliderSize - Vec2{0, 0.1f});
    }

    // 7. A friend ahead: lean on it, reach for it, and maybe merge into it.
    if (!enemy) {
        const float oy = ot->Position().y;
        const float y = Position().y;
        // Ahead is higher for the local side and lower for the bot, so of two touching friends
        // only the one behind leans, grows its collider and may start the merge.
        if (local ? oy > y : oy < y) {
            FireAndRemember(size + "PushSame");
            Port<HapticPort>().LightHapticCalled();
            if (_collider2D) _collider2D->setSize(colliderSize + Vec2{0, 0.4f});
            if (ot->troopType == troopType && !mergeBlocked && !ot->mergeBlocked && gm && gm->MergeActive)
                StartMerge(ot);
        }
    }

    // 8 to 10.
    pushAnimationPlayed = true;
    // A merge just started has already taken this troop off its lane, so the comparison with the
    // front fails and no bar is shown. Otherwise only the leader of a lane shows its bar here.
    if (gm && gm->PushAndDropActive && myLane && !myLane->allAddedTroops.empty() &&
        myLane->allAddedTroops.front() == this && GameManager::GameState() != GameState::GAME_OVER)
        ShowWaterBar(true);
    // A contact within half a second of the first run fires the remembered trigger again 0.25 s
    // later. The window is measured in real time, so the time scale does not stretch it.
    if (Time::realtimeSinceStartup() - firstRunTime <= 0.5f) Invoke("PlayPushAgain", 0.25f);
}

void Troop::OnCollisionStay2D(const Collision2D& c) {
    GameManager* gm = GameManager::_instance;
    if (!gm || !gm->PushAndDropActive || fellIntoWater) return;
    Troop* ot = c.gameObject ? c.gameObject->GetComponentInParent<Troop>() : nullptr;
    // Friends do not drain each other, and nothing drains once the match is over.
    if (!ot || ot->player == player || GameManager::GameState() == GameState::GAME_OVER) return;
    // The duel is heard when it begins, not every step it goes on.
    if (collidedTroop != ot && IsLocal()) GameSounds::Play(GameSound::Duel);
    collidedTroop = ot;
    ShowWaterBar(true);
    // The opponent's mass is the strength: a heavier enemy empties this bar faster, and one
    // without a body does not drain it.
    DecreaseWaterDuration(ot->_rigidbody2D ? ot->_rigidbody2D->mass() : 0.0f, ot);
}

void Troop::OnCollisionExit2D(const Collision2D& c) {
    // Only leaving an obstacle returns the troop to Run; parting from another troop changes
    // nothing here.
    if (c.gameObject && c.gameObject->GetComponentInParent<Obstacle>()) {
        lastAnimTrigger = "Run";
        Fire("Run");
    }
}

// Reads the trigger when the delayed call arrives, so a contact made in the meantime decides what
// is replayed.
void Troop::PlayPushAgain() { Fire(lastAnimTrigger); }

void Troop::PlayAttackAnim() {
    pushAnimationPlayed = false;
    // Attack and the later Walk are fired without being remembered, so lastAnimTrigger still holds
    // the one from before the blow.
    Fire("Attack");
    StartCoroutine(AttackThenWalk());
}

Task Troop::AttackThenWalk() {
    co_await Wait{1.2f};
    Fire("Walk");
    pushAnimationPlayed = false;
}

void Troop::DecreaseWaterDuration(float strength, Troop* opponent) {
    if (!waterHealth) return;
    if (waterHealth->size.x <= 0) {
        LanePairFreeze hold(LanePairFreeze::Reason::Fall);
        // Both duellists keep their animation, because one is about to strike and the other to
        // fall. The troops stopped are listed in this troop, which releases them in MakeItFall.
        hold.keepAnimating = {this, opponent};
        hold.stopped = &allTroopsToResumeAttackFail;
        hold.Apply({myLane, opponent ? opponent->myLane : nullptr}, true);
        if (opponent) opponent->PlayAttackAnim();
        // OnCollisionStay2D returns early from now on, so the fall starts only once, and
        // FixedUpdate stops walking the troop.
        fellIntoWater = true;
        StartCoroutine(MakeItFall());
        return;
    }
    // Never drawn below empty; an empty bar is what makes the troop fall next step.
    waterHealth->size.x = std::max(0.0f, waterHealth->size.x - randomVariation * strength * Time::fixedDeltaTime());
}

Task Troop::MakeItFall() {
    co_await Wait{0.08f};
    SetColliderEnabled(false);
    SetVelocity({0, 0});
    Fire("Fall");
    GameSounds::Play(GameSound::Fall);
    // A big troop hitting the water jolts the view; only while the match is on, so the
    // shake never fights the camera's exit move.
    if (GameManager* gm = GameManager::_instance;
        gm && TroopType() >= tp::TroopType::Large && gm->gameState == GameState::RUNNING)
        gm->DashCameraShake();
    // Off the list now, the troop behind becomes the leader during the wait below, and Retire may
    // later remove the object.
    if (myLane) std::erase(myLane->allAddedTroops, this);
    // A kinematic body is no longer moved by forces or gravity, so the sinking below is left to
    // the transform.
    if (_rigidbody2D) _rigidbody2D->setIsKinematic(true);
    ShowWaterBar(false);
    // Reaches the colliders of child objects too, inactive ones included, where SetColliderEnabled
    // switches only the main one.
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) c->setEnabled(false);

    co_await Wait{1.0f};
    if (myLane && !myLane->allAddedTroops.empty()) {
        // The lane's present leader starts walking again, and its cleared flag lets it play a push
        // at its next contact.
        Troop* lead = myLane->allAddedTroops.front();
        lead->Fire("Run");
        lead->pushAnimationPlayed = false;
    }
    LanePairFreeze hold(LanePairFreeze::Reason::Fall);
    // The others resume the fallen troop's last trigger. The view points into this troop's own
    // string, which must not change before Apply returns.
    hold.resumeTrigger = lastAnimTrigger;
    hold.stopped = &allTroopsToResumeAttackFail;
    // The pair is looked up by index because the opponent is not kept. An unknown lane gives two
    // nulls, which Apply accepts.
    hold.Apply(LanePair(LanePairIndex(myLane)), false);

    constexpr float sinkTime = 1.5f, sinkDepth = 6.0f;
    float sunk = 0;
    while (sunk < sinkTime) {
        const float dt = Time::deltaTime();
        // Sinks along z at 6 / 1.5 = 4 units a second, so a frame of 0.05 s moves it 0.2. The last
        // frame may go slightly deeper than 6.
        transform()->Translate({0, 0, sinkDepth * dt / sinkTime});
        sunk += dt;
        co_await NextFrame{};
    }
    Retire(this);
}

// ---- merging ---------------------------------------------------------------------------------------

void Troop::StartMerge(Troop* front) {
    GameManager* gm = GameManager::_instance;
    if (!front || !gm) return;
    const tp::TroopType result = kMergesInto[troopType];
    if (IsLocal()) {
        if (gm->isFirstMergedSmall() == 0 && troopType == TroopType::Small) {
            // The flag is stored before the popup opens, so each size gets its popup once. Game
            // time stops under it, but the merge below is still set up in this same call.
            gm->setIsFirstMergedSmall(1);
            ShowFirstMergePopup(TroopType::Small);
            Time::setTimeScale(0);
        } else if (gm->isFirstMergedMedium() == 0 && troopType == TroopType::Medium) {
            gm->setIsFirstMergedMedium(1);
            ShowFirstMergePopup(TroopType::Medium);
            Time::setTimeScale(0);
        }
    }
    // Set on both before the new troop is made: a contact reported to either one now returns
    // before the merge step, so neither can enter a second merge.
    mergeOngoing = true;
    front->mergeOngoing = true;
    // The new troop takes its owner and lane from this one, so it is made before the two are
    // retired.
    MergeTroop(result, front->Position(), front);

    // Both must leave their lists before Retire, which would otherwise only deactivate them and
    // never remove the objects.
    if (front->myLane) std::erase(front->myLane->allAddedTroops, front);
    if (myLane) std::erase(myLane->allAddedTroops, this);
    Retire(front);
    Retire(this);

    if (ForcedPushInProgress) {
        // The shift that was moving the lane pair belonged to a troop just retired
        // (or is cut short by it): release the pair here.
        ForcedPushInProgress = false;
        Lane* opposite = myLane ? myLane->myOppositeLane : nullptr;
        for (Lane* lane : {myLane, opposite})
            if (lane)
                for (Troop* t : lane->allAddedTroops) {
                    t->ForcedPushInProgress = false;
                    t->SetColliderEnabled(true);
                }
    }
}

Troop* Troop::MergeTroop(tp::TroopType tt, Vec3 pos, Troop* opponent) {
    GameManager* gm = GameManager::_instance;
    if (!gm) return nullptr;
    GameSounds::PlayMerge(tt);
    // The ultimate troop has its own way of being made and skips the ring and the set-up below.
    if (tt == TroopType::Ultimate) {
        Troop* giant = MergeUltimate(pos, opponent);
        if (IsLocal()) PayMerge(tt, pos);
        return giant;
    }
    Scene* s = scene();
    if (gm->MergeFX.valid()) {
        GameObject* fx = s->Instantiate(gm->MergeFX);
        fx->SetActive(true);
        // The ring lies at the front troop's x and y but at this troop's own z.
        const Vec3 at = opponent ? opponent->Position() : pos;
        fx->transform()->setPosition({at.x, at.y, Position().z});
    }
    Troop* made = InstantiateMerged(tt, pos);
    if (!made) return nullptr;
    if (made->selfAnim) made->selfAnim->setEnabled(true);
    made->SetupTroop(player, std::stoi(made->gameObject()->name()));
    made->HandleMergeWorks(tt, opponent);

    if (IsLocal()) PayMerge(tt, pos);
    return made;
}

Troop* Troop::InstantiateMerged(tp::TroopType tt, Vec3 pos) {
    const Template& tmpl = GameManager::GetTroopTemplate(tt);
    if (!tmpl.valid()) {
        Log::Error(std::string("Troop: no troop template for ") + TroopTypeName(tt));
        return nullptr;
    }
    GameObject* go = scene()->Instantiate(tmpl, pos, {0, 0, 0});
    Troop* made = go->GetComponent<Troop>();
    if (!made) return nullptr;
    // Keeps the new troop from asking for a forced shift. It knows its lane from here on, but
    // enters the lane's list only in HandleMergeWorks_.
    made->createdFromMerge = true;
    made->myLane = myLane;
    // The name must stay all digits, since MergeTroop reads it back as the troop id. The last part
    // is the type of the merging troop, not of the result: for type value 1 it is 1991 on the
    // local side, and 0991 on the bot's, read as 991.
    go->setName(std::to_string(IsLocal() ? 1 : 0) + "99" + std::to_string(int(troopType)));
    // FirstRun uses this level for the mass of a bot troop. The instance is not checked here
    // because MergeTroop has already done so.
    made->myAILevel = GameManager::_instance->getAILevel(tt);
    return made;
}

void Troop::PayMerge(tp::TroopType result, Vec3 pos) { Port<CoinPort>().PayMerge(result, pos); }

void Troop::ShowFirstMergePopup(tp::TroopType pair) { Port<MatchScreenPort>().ShowFirstMergePopup(pair); }

void Troop::HandleMergeWorks(tp::TroopType merge, Troop* opponent) {
    OnMerged.Raise(this, merge);
    // Blocks contacts, and Run in FirstRun, until HandleMergeWorks_ clears it. It is set before
    // the coroutine starts, so there is no gap in which the new troop could walk off.
    mergeOngoing = true;
    if (merge != TroopType::Ultimate) Fire("Merge");
    pushAnimationPlayed = false;
    StartCoroutine(HandleMergeWorks_(merge, opponent));
}

Task Troop::HandleMergeWorks_(tp::TroopType merge, Troop* /*opponent*/) {
    // By the end of the frame StartMerge has taken the two old troops off the lane, so the hold
    // below finds the new troop in the list and not the retired ones.
    co_await EndOfFrame{};
    if (myLane) myLane->allAddedTroops.push_back(this);

    // Kept across the waits, so the release addresses the same lane pair as the stop.
    const int index = LanePairIndex(myLane);
    LanePairFreeze hold(LanePairFreeze::Reason::Merge);
    if (merge == TroopType::Ultimate) hold.keepAnimating = {this, nullptr};
    hold.Apply(LanePair(index), true);

    // A quick flash to white and a slower way back. Each ramp adds its share of the
    // difference per frame, so it may overshoot by a frame; the end is exact.
    if (meshRnd) {
        MaterialPtr mat = meshRnd->material();
        const Color start = mat->GetColor("_EmissionColor");
        // The difference to white, added in shares. From a red of 0.2 it is 0.8: a frame of 0.01 s
        // in the 0.02 s ramp adds half of it and shows 0.6.
        Color step{1 - start.r, 1 - start.g, 1 - start.b, 1 - start.a};
        Color shown = start;
        static constexpr float kRamps[] = {0.02f, 0.25f};
        for (float duration : kRamps) {
            float remaining = duration;
            while (remaining > 0) {
                const float k = Time::deltaTime() / duration;
                shown = {shown.r + step.r * k, shown.g + step.g * k, shown.b + step.b * k, shown.a + step.a * k};
                mat->SetColor("_EmissionColor", shown);
                remaining -= Time::deltaTime();
                co_await EndOfFrame{};
            }
            // Turned round, the same difference leads the second ramp back from white to the start
            // colour.
            step = {-step.r, -step.g, -step.b, -step.a};
        }
        mat->SetColor("_EmissionColor", start);
    }

    co_await Wait{0.05f};
    // The ultimate troop holds the pair 0.25 s after the flash instead of 0.05 s.
    if (merge == TroopType::Ultimate) co_await Wait{0.2f};

    hold.Apply(LanePair(index), false);
    if (selfAnim) selfAnim->setEnabled(false);
    // Cleared only after the pair is released; from here the troop walks and reacts to contacts
    // again.
    mergeOngoing = false;
    Fire(lastAnimTrigger);

    if (PublisherSdk::Instance().PlayerCohort() == "FS_Merge") PublisherSdk::Instance().ShowInterstitial();
    Log::Debug("Show intrestitial ad");
    co_await NextFrame{};
}

// ---- helpers -----------------------------------------------------------------------------------------

int Troop::LanePairIndex(const Lane* lane) {
    Player* bot = GameManager::GetPlayerById(0);
    Player* local = GameManager::GetPlayerById(1);
    if (!bot || !lane) return -1;
    // Lanes of the two sides form a pair by having the same index, so a lane of either side finds
    // its pair. A null lane, a missing bot or a lane in neither list gives -1.
    for (size_t i = 0; i < bot->allLanes.size(); ++i) {
        if (bot->allLanes[i] == lane) return int(i);
        if (local && i < local->allLanes.size() && local->allLanes[i] == lane) return int(i);
    }
    return -1;
}

std::array<Lane*, 2> Troop::LanePair(int index) {
    // Slot 0 is the bot's lane and slot 1 the local player's. Slots stay null for a missing player
    // or an index out of range, so -1 gives two nulls.
    std::array<Lane*, 2> out{};
    for (int id : {0, 1}) {
        Player* side = GameManager::GetPlayerById(id);
        if (side && index >= 0 && size_t(index) < side->allLanes.size()) out[size_t(id)] = side->allLanes[size_t(index)];
    }
    return out;
}

void Troop::Fire(std::string_view trigger) {
    if (trigger.empty()) return;  // a troop that has not run yet has no trigger to resume
    if (anim) anim->SetTrigger(trigger);
    // Raised even without an animator, so listeners follow the triggers either way.
    OnTriggerFired.Raise(trigger);
}

void Troop::FireAndRemember(const std::string& trigger) {
    // Stored before firing, so a listener that reads lastAnimTrigger sees the new one.
    // PlayPushAgain and the end of a merge resume from it.
    lastAnimTrigger = trigger;
    Fire(trigger);
}

void Troop::ShowWaterBar(bool shown) {
    if (!waterHealth) return;
    // Switches the bar's parent, so the frame and the bar appear and vanish together; a bar
    // without a parent is left as it is.
    if (Transform* frame = waterHealth->transform()->parent()) frame->gameObject()->SetActive(shown);
}

float Troop::WaterLeft() const { return waterHealth ? waterHealth->size.x : 0.0f; }

void Troop::SetVelocity(Vec2 v) {
    if (_rigidbody2D) _rigidbody2D->setVelocity(v);
}

float Troop::VelocityY() const { return _rigidbody2D ? _rigidbody2D->velocity().y : 0.0f; }

Vec3 Troop::Position() const { return transform()->position(); }

void Troop::SetColliderEnabled(bool on) {
    if (_collider2D) _collider2D->setEnabled(on);
}

// ---- presentation -------------------------------------------------------------------------

Task Troop::EnableAccessories() {
    while (!canEnableAccessories) co_await NextFrame{};
    GameManager* gm = GameManager::_instance;
    AccessoriesType wanted = AccessoriesType::None;
    if (gm) wanted = IsLocal() ? gm->AccessoriesSelectedID : gm->AIRandomAccessories;
    WearAccessories(wanted);
}

const Troop::Accessories* Troop::AccessorySet(AccessoriesType id) {
    // A longer list afterwards is the sign that the set was built by this call. Only then is it
    // coloured, so wearing it again does not repeat the work.
    const size_t built = allAccessories.size();
    const Accessories* set = FindOrBuildAccessories(allAccessories, id, scene(), buildAccessories);
    if (set && allAccessories.size() > built)  // new: in the side's colours like the rest
        if (auto* colours = GetComponent<TroopColours>()) colours->Dress(set->allObjects);
    return set;
}

void Troop::WearAccessories(AccessoriesType id) {
    // Fetched before the loop because building may add to allAccessories and move its elements.
    // Nothing is added after this, so the pointer stays valid to the end. For None it is null, and
    // the loop then simply takes everything off.
    const Accessories* worn = AccessorySet(id);
    for (const Accessories& set : allAccessories)
        for (GameObject* piece : set.allObjects)
            if (piece) piece->SetActive(false);
    if (!worn) return;
    GameManager* gm = GameManager::_instance;
    const bool better = gm && PublisherSdk::Instance().PlayerCohort() == "Better_Visual";
    auto improve = [gm](GameObject* go) {
        auto* mesh = go->GetComponent<MeshRenderer>();
        if (!mesh) return;
        std::vector<MaterialPtr> mats = mesh->sharedMaterials();
        for (MaterialPtr& m : mats) m = gm->GetBetterVisualMaterial(m);
        mesh->setSharedMaterials(std::move(mats));
    };
    for (GameObject* piece : worn->allObjects) {
        if (!piece) continue;
        piece->SetActive(true);
        if (!better) continue;
        improve(piece);
        // Only the piece and its direct children get the other materials; deeper objects keep
        // theirs.
        for (Transform* child : piece->transform()->children()) improve(child->gameObject());
    }
}

AccessoriesType Troop::WornAccessories() const { return ShownSet(allAccessories); }

Task Troop::CheckForHandHelp() {
    // The bot's troop comes down the field, so the hand appears when it reaches the middle, or y
    // -1.5 in an L lane.
    const float target = myLane && myLane->mySize == "L" ? -1.5f : 0.0f;
    for (;;) {
        GameManager* gm = GameManager::_instance;
        if (!gm) co_return;
        if (Position().y <= target) break;
        // The player has placed a troop without help, so the watch ends for good.
        if (gm->charPlayerCount > 0) co_return;
        co_await NextFrame{};
    }
    GameManager* gm = GameManager::_instance;
    // A match that has already ended is not frozen for the tutorial.
    if (GameManager::GameState() == GameState::GAME_OVER) co_return;
    gm->PauseGame();
    if (gm->hand) {
        gm->hand->gameObject()->SetActive(true);
        // Lane ids count from 0 and the triggers from 1: lane 0 fires Hand_1 and lane 2 Hand_3.
        // Without a lane it is Hand_1.
        gm->hand->SetTrigger("Hand_" + std::to_string((myLane ? myLane->laneId : 0) + 1));
    }
}

}  // namespace tp
