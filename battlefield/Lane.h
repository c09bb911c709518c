#pragma once
// One deployment lane of one side. Lane i of the local side faces lane i of the bot.
//
// A lane knows its side, its width class ("S", "M", "L") and the start position of
// its side's troops, lists the troops deployed into it (oldest first; the first is
// the lane's leading troop), and gates deployments: every deployment of either side
// runs the lane's tap sequence. The lane is a child of its side's object and lives
// as long as the match world.
#include <string>
#include <vector>

#include "core/TroopType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/tween/Tween.h"

namespace tp {

class Border;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Player;
class Troop;

class Lane : public Component {
public:
    tp::Player* player = nullptr;  ///< set by the side's start sequence
    int laneId = -1;           ///< authored key in the side's lanes map
    BoxCollider2D* _collider2D = nullptr;  ///< authored; enabled by EnableLane
    Border* border = nullptr;  ///< authored
    SpriteRenderer* laneHighlightSR = nullptr;   ///< authored
    SpriteRenderer* warningHighlight = nullptr;  ///< authored
    int myIndex = 0;           ///< position among the parent's children
    std::vector<Troop*> allAddedTroops;
    bool MergeOngoing = false;  ///< tutorial freeze; holds the bot's queued deployment
    Lane* myOppositeLane = nullptr;
    GameObject* startPos_S = nullptr;  ///< authored anchors per width
    GameObject* startPos_M = nullptr;
    GameObject* startPos_L = nullptr;
    Vec3 startPos;
    std::string mySize;
    Tween warningTween;

    tp::Player* Player() const { return player; }
    void SetPlayer(tp::Player* p) { player = p; }
    int LaneId() const { return laneId; }
    Vec3 GetStartPos() const { return startPos; }
    const std::string& GetSML() const { return mySize; }
    /// Always true on the local side; on the bot, whether the border zone is empty.
    bool CanDeploy() const;

    /// The player dropped a charged troop on this lane: deploy at once when allowed
    /// and hide the tutorial hand.
    void ModelCollidedWithLane(TroopType tt);
    /// The tap sequence. Whoever starts it owns it (the lane for a drop, the bot's
    /// queue slot for the bot) and it stops with that owner's object. A bot tap first
    /// waits for one second of real time since the last deployment of either side;
    /// every tap then waits for the lane to allow deployment.
    Task Tap(TroopType tt, int myAILevel, bool isCriticalAI);
    /// Chooses the start position for a width; a bot lane also moves its border there.
    void DecideStartPos(const std::string& size);
    /// Retires a local lane: its platform pieces go off, then the lane object.
    void DisableMe();
    /// Enables the collider and pairs the lane with its opposite 0.3 s later.
    void EnableLane();
    /// Pairs this lane with the other side's lane at the same index.
    void AssignOppositeLanes();
    /// Flashes the highlight: opaque in 0.1 s, clear again in 0.1 s.
    void HighlightLane();
    /// Fades the warning in over 0.2 s on a local lane, then clears it; nothing on the bot's.
    void ShowWarning();
    /// Stops the warning fade and leaves the warning white and fully transparent.
    void DisableWarning();

    void Awake() override;
    void Start() override;

private:
    Task FirstRun();
};

}  // namespace tp
