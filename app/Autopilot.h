#pragma once
// The autopilot: plays the local side like a person would, only through injected
// pointer events (press on a charged slot's model, drag it over a platform, release;
// clicks on the front end's buttons), never by calling the game's own operations.
// It reads the match to decide and draws its choices from its own random engine,
// so the game's random stream is the same whether a person, the autopilot or a
// replay gives the input.
//
// Choices (expert and casual), for the first charged slot: answer the lane whose enemy
// troop is the most advanced when one has come into our half; else put the troop
// behind an own troop of the same size near the start, to merge; else the lane where
// we are weakest against the enemy. How fast it reacts and drags is the player
// model's (app/PlayerModel.h); the random player drops any charged slot anywhere.
//
// Like a person, it presses a front-end button once and then waits for the screen to
// change (the button gone or no longer pressable, or the next scene) before pressing
// anything again.
//
// On the home screen, before it presses Play, it spends like a thrifty player: while
// an upgrade control is live and its price is within the balance, it presses the
// cheapest such control. It watches an upgrade video (a live control it cannot pay
// for) only when the model takes videos; then it also takes the triple-coins video.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/PlayerModel.h"
#include "content/screens/ScreenButtons.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace tp {

class Button;
class Lane;
class Scene;
class TroopQueueItem;
class TroopQueueUI;

class Autopilot : public Component {
public:
    /// Set before the first frame.
    uint64_t seed = 1;
    /// How it plays; `model.videos`: also the free upgrade by video where the coins do
    /// not reach, and the triple-coins video.
    PlayerModel model;

    /// The front end's buttons the autopilot clicks when they can be clicked, in order
    /// of preference (`videos`: the triple-coins video before its refusal).
    static const std::vector<ScreenButton>& ButtonRoles(bool videos = false);

    /// Which local lane (index into the local side's lanes) it would play now for a
    /// troop of this size, or -1 (exposed for tests).
    int ChooseLane(int troopSize);

    /// Where a finger clicks a button of `role` (logical pixels), when a finger can
    /// reach one now; false otherwise. Also used by the browser page's probe.
    static bool ButtonPoint(Scene& scene, ScreenButton role, Vec2& at);
    /// Where a finger clicks `button` (its middle), when the button is live and on top
    /// there, so that a finger reaches it now; false otherwise.
    static bool Reachable(Scene& scene, Button* button, Vec2& at);
    /// Where a finger clicks the button on `go` (logical pixels), when the button can be
    /// pressed and a finger there reaches it now (nothing drawn over it takes the press).
    static bool ClickPoint(Scene& scene, GameObject* go, Vec2& at);
    /// The first charged slot of the local side's row, or null.
    static TroopQueueItem* ChargedSlot(Scene& scene);
    /// The press point on `slot`'s figure and the release point that puts it on local
    /// lane `lane` (logical pixels, z = 0); false when the figure is off screen.
    static bool PlanDrag(TroopQueueItem* slot, int lane, Vec3& from, Vec3& to);

    void Start() override;
    void Update() override;

    int drops() const { return drops_; }
    /// The novice's slips: drops meant for another lane, drags let go on the way.
    int wrongLanes() const { return wrongLanes_; }
    int letGos() const { return letGos_; }
    int upgradesBought() const { return upgrades_; }
    /// Front-end buttons pressed (upgrades not counted).
    int presses() const { return presses_; }

private:
    enum class Phase { Idle, Dragging };
    bool ClickButton();
    enum class Buy { Nothing, Pressed, Waiting };
    /// Presses the upgrade it wants most, or waits a frame for one to come in reach.
    Buy BuyUpgrade();
    bool StartDrag();
    void Inject(int kind, Vec3 at);
    /// The slot to play now under the model, or null (casual and random wait for
    /// their reaction time after a slot has charged).
    TroopQueueItem* SlotToPlay();
    /// Whether the last front-end press still waits for its screen to change.
    bool AwaitingScreenChange();

    std::mt19937_64 rng_;
    Phase phase_ = Phase::Idle;
    int waitFrames_ = 0;
    int raterFrames_ = 0;  // frames the rate-us card has been read
    int step_ = 0, steps_ = 0;
    Vec3 from_, to_;
    Ref<GameObject> model_;
    int lane_ = -1;
    int drops_ = 0;
    int upgrades_ = 0;
    int homeWaitFrames_ = 0;
    int presses_ = 0;
    Ref<Button> pressed_;               // the last button pressed, until its screen changes
    int pressedFrames_ = 0;
    std::vector<double> chargedSince_;  // per local slot: real time it charged, or -1
    std::vector<double> slotReaction_;  // per local slot: the novice's reaction to its charge
    int letGoAtStep_ = -1;
    int wrongLanes_ = 0, letGos_ = 0;              // a novice's drag let go at this step (-1: carried through)
    /// A novice's reaction to one charge: 0.5 to 4 s, most near a second and a half.
    double NoviceReaction();
    Ref<TroopQueueUI> localRow_;
};

}  // namespace tp
