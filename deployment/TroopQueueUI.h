#pragma once
// A side's queue display: the row of its queue slots, children of this object.
//
// It collects its slots and their rest positions when created and tells each slot
// its side; on the first two levels it drops its last slot; it gives the slots their
// sizes from the side's troop sequence once the match has been asked to start, and
// starts their recharges when the match starts running. It also keeps, for the
// previews in its slots, the coloured materials of accessory pieces by name and the
// grey material used while a slot recharges. Lives for one match; main thread only.
#include <map>
#include <string>
#include <vector>

#include "core/AccessoriesType.h"
#include "core/GameState.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Math.h"

namespace tp {

class Player;
class Troop;
class TroopQueueItem;

class TroopQueueUI : public Component {
public:
    std::vector<TroopQueueItem*> troopQueueItems;  ///< child order; element 0 is the first slot
    std::vector<Vec3> positions;                   ///< rest world position of each slot
    bool isLocal = false;                          ///< authored: the local player's row
    std::vector<MaterialPtr> defaultMat;           ///< authored; element 0 greys accessories
    std::map<std::string, std::vector<MaterialPtr>> accessoriesMat;

    /// Re-reads the slots from the active children, in hierarchy order.
    void PopulateTroopQueueItems();
    /// Records every slot's world position as its rest position.
    void GetPositions();
    /// Moves every slot to its rest position.
    void SetPositions();
    /// Stores a piece's coloured materials; the first recording of a name wins.
    void AssignAccessoriesMat(const std::string& _name, const std::vector<MaterialPtr>& allMats);
    /// The materials recorded under `_name`; empty for a name never recorded.
    const std::vector<MaterialPtr>& GetAccessoriesMat(const std::string& _name) const;
    /// Makes the first slot the last child, then re-reads the slots.
    void Rearrange();

    void GameManager_OnGameStateChanged(GameState gameState);
    void Player_OnTroopSequenceCreated(Player* player);
    void Player_OnCurrentTroopSelectionIndexChanged(Player* player, int index);

    /// Dresses the previews of every slot (each size's model) in set `id`.
    void ShowAccessories(AccessoriesType id);
    /// Dresses the bot's row in the bot's set of the match and the player's row in the
    /// player's chosen set; called when the bot's set has been chosen.
    static void ShowQueueAccessories();

    /// The bot's answer to a local troop that crossed into an empty enemy half: the bot
    /// row's first slot charges three times faster and deploys facing that troop.
    static void MakeAICooldownFaster(Troop* tr);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Task SetUpIcons();
    void RemoveLastSlot();
    EventToken stateToken_ = 0, sequenceToken_ = 0, indexToken_ = 0;
};

}  // namespace tp
