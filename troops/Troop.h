#pragma once
// A deployed unit of one side. This is the troop as the sides and lanes see it: its
// size, its lane, its owner and identifier, and the freeze flags the match core sets.
// Movement, contacts and merging build on it.
#include <string>

#include "core/TroopType.h"
#include "platform/runtime/Component.h"

namespace tp {

class Lane;
class Player;
class Transform;

class Troop : public Component {
public:
    Transform* rot = nullptr;  ///< authored: turns the model to face its walking direction
    tp::TroopType troopType = tp::TroopType::Small;  ///< authored size
    Lane* myLane = nullptr;    ///< set by the creator before SetupTroop
    int myAILevel = 0;
    bool isCriticalAI = false;
    Player* player = nullptr;  ///< owner; null until SetupTroop
    int troopId = 0;
    bool attackFallAnimationInProgress = false;
    bool pushAnimationPlayed = false;
    std::string lastAnimTrigger;
    bool mergeOngoing = false;

    tp::TroopType TroopType() const { return troopType; }
    /// Called once by the creator right after instantiation, after myLane, myAILevel
    /// and isCriticalAI are set: faces the troop towards the enemy and stores its owner.
    void SetupTroop(Player* owner, int id);
};

}  // namespace tp
