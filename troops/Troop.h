#pragma once
// A deployed unit of one side: it walks up its lane, shoves and is shoved as a 2D
// rigid body, fights the water duel with enemies it touches, falls into the water
// when its bar runs out, and merges with a friendly troop of its size ahead of it.
//
// Ownership: the troop is a scene object owned by the scene. Its lane lists it in
// `allAddedTroops` while it takes part in the fight; the troop removes itself (and,
// in a merge, its partner) from that list and deactivates objects, it never frees
// one. Authored fields are filled by the troop template before Awake and never set
// at run time; the accessory sets are built on the model when first worn. A troop's
// tree, once removed, comes back for a later troop of the same template (see
// Scene::Instantiate): every field is then as the template made it (ResetAsBuilt),
// so a new field needs its line there.
//
// Order of one troop's work, as the frame loop runs it:
//   - created (Awake): collider size saved, water bar hidden;
//   - first run (Start, a timed sequence): "Run", colours, bar scale, mass; 1 s later
//     the obstacle push strength;
//   - every fixed step (FixedUpdate): velocity, range check, direction;
//   - after each physics step: contact begin / continue / end (see Troop.cpp);
//   - every frame (Update): the one-time request that hurries the bot.
// Everything runs on the scene's thread; several troops change the same lane lists
// and each other's flags inside one step, in the order the physics reports contacts.
#include <string>
#include <string_view>
#include <vector>

#include "core/AccessoriesType.h"
#include "troops/AccessorySets.h"
#include "core/GameState.h"
#include "core/TroopType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneEvent.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace tp {

class Animator;
class BoxCollider2D;
class GameObject;
class Lane;
class Player;
class Rigidbody2D;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Transform;

/// Which way a troop is moving relative to its enemy.
enum class TroopMovementType : int {
    Pushing = 1,  ///< toward the enemy
    Pulling = 2,  ///< back toward its own start line
};

class Troop : public Component {
public:
    using Accessories = AccessoryPieces;

    // ---- fields, in declaration order ------------------------------------------------
    Transform* rot = nullptr;  ///< authored: turned to face the walking direction
    tp::TroopType troopType = tp::TroopType::Small;  ///< authored size
    Rigidbody2D* _rigidbody2D = nullptr;   ///< the object's own body (taken in Awake)
    BoxCollider2D* _collider2D = nullptr;  ///< first box collider here or below (Awake)
    float speed = 40;  ///< authored; velocity = direction x speed x fixed step
    Lane* myLane = nullptr;  ///< set by the creator before SetupTroop
    Animator* anim = nullptr;      ///< authored: the model's animator, gets every trigger
    Animator* selfAnim = nullptr;  ///< authored: runs only while a merge plays
    SpriteRenderer* waterHealth = nullptr;  ///< authored: the bar; its parent is the frame
    float randomVariation = 1;  ///< drawn once in [0.8, 1.25]; scales the bar's drain
    SkinnedMeshRenderer* meshRnd = nullptr;  ///< authored: the model's renderer
    Vec2 colliderSize;  ///< the collider's authored size, saved in Awake
    Transform* m_trans = nullptr;
    float obstaclePushStrength = 0;  ///< read by obstacles; set 1 s after the first run
    /// The sets built on this model so far, in the order they were first asked for
    /// (AccessorySet): a troop builds the set it wears, not all twelve.
    std::vector<Accessories> allAccessories;
    AccessoryBuilder buildAccessories;  ///< authored: builds a set on this model
    int myAILevel = 0;  ///< power level from the creator; adds mass to bot troops
    bool isCriticalAI = false;  ///< carried for the deploying side
    bool mergeBlocked = false;
    float firstRunTime = 0;  ///< real time of the first run
    Player* player = nullptr;  ///< owner; null until SetupTroop
    int troopId = 0;
    bool cooldownFasterDone = false;  ///< the bot has been asked to hurry (cleared by it)
    bool isInRange = true;  ///< created inside the range; written through SetIsInRange (side effects)
    bool createdFromMerge = false;
    bool attackFallAnimationInProgress = false;  ///< a fall or merge freezes the lane pair
    Vec3 previousPosition;
    tp::TroopMovementType troopMovementType = tp::TroopMovementType::Pushing;
    bool pushAnimationPlayed = false;
    std::string lastAnimTrigger;
    bool forceShiftDone = false;
    float startTime = 0;  ///< time since level load when created
    bool ForcedPushInProgress = false;  ///< a forced shift moves this troop
    bool isPushingObstacle = false;
    Transform* modelTrans = nullptr;  ///< authored: the model, scaled by the giant merge
    bool separationOngoing = false;  ///< held still by a giant merge
    bool mergeOngoing = false;
    bool canEnableAccessories = true;
    Ref<Troop> collidedTroop;  ///< the enemy of the current continuing contact
    bool fellIntoWater = false;
    std::vector<Ref<Troop>> allTroopsToResumeAttackFail;  ///< frozen by this troop's fall
    /// Raised with the new value whenever the movement type changes (this troop only).
    Event<tp::TroopMovementType> OnTroopMovementTypeChanged;
    /// Raised with every trigger fired on the model animator (sounds and effects follow it).
    Event<std::string_view> OnTriggerFired;
    /// Raised for every merge of either side, giants included, with the troop it made
    /// and that troop's size, as the merge begins.
    static inline SceneEvent<Troop*, tp::TroopType> OnMerged;

    // ---- set-up and properties ------------------------------------------------------------
    /// Called once by the creator right after instantiation, after myLane, myAILevel and
    /// isCriticalAI are set: faces the troop towards the enemy and stores its owner.
    void SetupTroop(Player* owner, int id);
    tp::TroopType TroopType() const { return troopType; }
    bool IsInRange() const { return isInRange; }
    /// False (once) takes the troop out of its lane and, at the enemy's end, damages
    /// the enemy side by 100. Writing the current value does nothing.
    void SetIsInRange(bool value);
    tp::TroopMovementType TroopMovementType() const { return troopMovementType; }
    /// Stores a different value and raises OnTroopMovementTypeChanged.
    void SetTroopMovementType(tp::TroopMovementType value);
    /// Whether this troop belongs to the local player.
    bool IsLocal() const;

    // ---- movement (run from FixedUpdate in this order) ----------------------------------
    void MovementFixedUpdate();
    void DirectionUpdate(Vec3 pos);  ///< `pos`: where the troop stands now
    /// Slides this lane (and the opposite lane's engaged troops) 0.7 toward the bot's end
    /// over 0.2 s. Owned by this troop: it stops if this troop is deactivated.
    Task SimulateForcedShift();
    /// The match state listener: the winner's troops dance, the others freeze.
    void GameManager_OnGameStateChanged(tp::GameState state);

    // ---- contacts ----------------------------------------------------------------------------
    /// Fires lastAnimTrigger again (invoked by name, "PlayPushAgain").
    void PlayPushAgain();
    /// "Attack" now, "Walk" 1.2 s later.
    void PlayAttackAnim();
    /// Drains the bar by `strength` over one step; an empty bar makes the troop fall
    /// (on the step after the one that emptied it). `opponent` is the enemy touched.
    void DecreaseWaterDuration(float strength, Troop* opponent);
    /// The fall: out of the lane, the lane pair released 1.08 s later, a 6-unit sink.
    Task MakeItFall();

    // ---- merging -----------------------------------------------------------------------------
    /// Run by the rear troop of a friendly same-size pair: makes the next size at the
    /// front troop's place and retires both.
    void StartMerge(Troop* front);
    /// Creates the merged troop of size `tt` at `pos`; `opponent` is the front troop.
    /// Pays the local player. Returns the new troop (null for sizes not made here).
    Troop* MergeTroop(tp::TroopType tt, Vec3 pos, Troop* opponent);
    /// On the new troop: the merge animation, then the freeze and flash sequence.
    void HandleMergeWorks(tp::TroopType merge, Troop* opponent);
    Task HandleMergeWorks_(tp::TroopType merge, Troop* opponent);

    // ---- the giant (UltimateMerge.cpp) ------------------------------------------------------
    /// MergeTroop's branch for two Large troops: the giant at `pos` (a Large troop named
    /// like any merge result) with its burst and aura; returns it (null without a template).
    Troop* MergeUltimate(Vec3 pos, Troop* opponent);
    /// On the giant: grow, charge, shrink and, in the fever cohorts, the second troop's
    /// ride and separation; `mergedFX` is the aura, hidden at the end. Owned by the giant.
    Task HandleUltimateMerge(GameObject* mergedFX);
    /// Starts HandleUltimateMerge on this troop.
    void HandleUltimateMerged(GameObject* mergedFX);
    /// Hides or shows the model: its renderer and the extras beside it.
    void HideModel(bool hidden);
    /// The second troop of a giant leaves it: shown, solid and free to walk.
    void StepOut();

    /// Fires an animation trigger on `anim` (no effect without one).
    void Fire(std::string_view trigger);
    /// Fires a trigger and makes it lastAnimTrigger.
    void FireAndRemember(const std::string& trigger);
    /// Shows or hides the water bar's frame.
    void ShowWaterBar(bool shown);
    /// The bar's remaining width (its drawn width); 0 without a bar.
    float WaterLeft() const;

    // ---- presentation ------------------------------------------------------------------------
    /// Waits, frame by frame, while canEnableAccessories is clear, then wears the set of
    /// the owner's side: the player's chosen set on a local troop, the bot's set of the
    /// match on a bot troop. Started by the first run.
    Task EnableAccessories();
    /// Shows exactly the set `id` (every other piece off; nothing on for a set the model
    /// does not have), built first if it is not yet; in the "Better_Visual" cohort its
    /// pieces and their direct children take their improved materials.
    void WearAccessories(AccessoriesType id);
    /// The set `id` on this model, its pieces built the first time it is asked for
    /// (inactive; once the troop has taken its side's colours, in those); null for a set
    /// the model does not have. Valid until another set is built.
    const Accessories* AccessorySet(AccessoriesType id);
    /// The set this troop shows, or None.
    AccessoriesType WornAccessories() const;
    /// Bot troops while the player has deployed nothing: when this troop reaches the
    /// middle (y -1.5 in a wide "L" lane), the tutorial freeze and the hand over its lane.
    /// Ends without a pause as soon as the player has deployed.
    Task CheckForHandHelp();

    /// The index of the lane pair `lane` belongs to (walking the bot's lane list), or -1.
    static int LanePairIndex(const Lane* lane);
    /// The lanes of pair `index`: the bot's first, then the local player's (null if absent).
    static std::array<Lane*, 2> LanePair(int index);
    /// Turns the troop's own 2D collider on or off (its contacts end with an exit).
    void SetColliderEnabled(bool on);
    /// Takes the troop out of the match for good (see Troop.cpp).
    static void Retire(Troop* t);

    // ---- run-time entry points -----------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionStay2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;
    /// A kept troop tree is made new (see Scene.h): every value as `built` holds it, the
    /// authored links to this tree's own parts kept.
    bool ResetAsBuilt(const Component& built) override;

private:
    Task FirstRun();
    Task AttackThenWalk();
    /// Keeps `rider` (if still in the match) at this troop's place for `seconds`.
    Task RideAlong(Ref<Troop> rider, float seconds);
    void PayMerge(tp::TroopType result, Vec3 pos);
    /// A merge's new troop of size `tt` at `pos`, on this troop's lane, named
    /// "<1 local, 0 bot>99<this troop's size>" and at the bot's level for `tt`; not yet
    /// set up. Null when the size has no template (logged) or its object no troop.
    Troop* InstantiateMerged(tp::TroopType tt, Vec3 pos);
    void ShowFirstMergePopup(tp::TroopType pair);
    void SetVelocity(Vec2 v);
    float VelocityY() const;
    Vec3 Position() const;
    EventToken stateToken_ = 0;
};

}  // namespace tp
