#pragma once
// One side of the match, the local player's or the bot's: its lanes, its troop
// sequence, its health and the creation of its troops.
//
// Both sides are the same class, told apart by IsLocalPlayer, which read as an
// integer is the side's id (local 1, bot 0). Created from the side templates by the
// match core; the lanes are children of the side and are owned by the scene.
// The events are class-wide (one listener list for both sides) and pass the side.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/TroopType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneEvent.h"

namespace tp {

class Lane;
class Troop;

class Player : public Component {
public:
    /// Sequence positions of a side; the authored sequence may be shorter.
    static constexpr int kMaxSequence = 100;

    std::vector<Lane*> allLanes;  ///< authored order, lane 0 first; retired lanes removed at first run
    bool IsLocalPlayer = false;   ///< authored
    /// Authored working copy of the sequence, one size code per position (0, 1, 2);
    /// its length n is the number of positions of the side's sequence.
    std::vector<uint8_t> troopSequenceShort;
    std::vector<TroopType> troopSequence = std::vector<TroopType>(kMaxSequence, TroopType::Small);
    int health = 100;
    int currentTroopSelectionIndex = 0;
    TroopType currentTroopType = TroopType::Small;
    std::map<int, Lane*> lanes;  ///< active lanes by laneId

    static inline SceneEvent<Player*> OnTroopSequenceCreated;
    static inline SceneEvent<Player*, int> OnHealthChanged;
    static inline SceneEvent<Player*, int> OnCurrentTroopSelectionIndexChanged;
    static inline SceneEvent<Player*, TroopType> OnCurrentTroopTypeChanged;

    /// The side id: 1 for the local player, 0 for the bot.
    int Id() const { return IsLocalPlayer ? 1 : 0; }

    const std::vector<TroopType>& TroopSequence() const { return troopSequence; }
    int Health() const { return health; }
    /// Clamps to 0..100, stores, and raises OnHealthChanged (also without a change).
    void SetHealth(int value);
    /// Health minus `damage`; a negative damage heals up to 100.
    void ApplyDamage(int damage);
    int CurretTroopSelectionIndex() const { return currentTroopSelectionIndex; }
    /// Stores, logs "CurrentTroopSelectionIndex: <value>", raises the event.
    void SetCurretTroopSelectionIndex(int value);
    tp::TroopType CurrentTroopType() const { return currentTroopType; }
    void SetCurrentTroopType(tp::TroopType value);

    /// A lane's tap sequence asks for a troop; both sides come through here.
    void CreateTroopRequest(int laneId, Lane* lane, tp::TroopType tt, int myAILevel, bool isCriticalAI);
    /// Creates the troop of size `tt` at lanes[laneId]'s start, names it, sets it up,
    /// advances the selection and lists the troop in that lane. Returns the troop.
    Troop* CreateTroopRPC(int laneId, Lane* lane, tp::TroopType tt, int myAILevel, bool isCriticalAI);
    /// Advances the selection index and reads the size there. Past the end of the
    /// sequence the sizes repeat from its start.
    void SetNextTroop();
    /// Builds this side's sequence and publishes it; a delayed call 0.1 s after registering.
    void CreateTroopSequence();
    /// Publishes a built sequence: replaces troopSequence, raises the event, enables the lanes.
    void TroopSequenceRPC(const std::vector<uint8_t>& codes);
    /// Enables every active lane.
    void EnableLanes();
    /// The size bag of this side's frequencies: ceil(f / 10) entries per size, then
    /// Small entries until at least 10.
    std::vector<uint8_t> BuildSizeBag() const;

    void Awake() override;
    void Start() override;

private:
    Task StartSequence();
};

}  // namespace tp
