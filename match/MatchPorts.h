#pragma once
// What the match (match core, sides, lanes, troops) asks of the subsystems above it:
// deployment (queue, grid, themes, the bot's previews) and the front end. The lane
// scenery and the camera are part of the match and are called directly. Each is a
// port (see platform/runtime/Ports.h): a null default that does nothing, filled by
// the subsystem's single instance while it lives. Nothing here owns anything.
#include <string>
#include <vector>

#include "core/TroopType.h"
#include "platform/runtime/Math.h"

namespace tp {

class Lane;
class Troop;

/// The queue displays (filled while a TroopQueueUI is enabled).
struct QueuePort {
    virtual ~QueuePort() = default;
    /// Activates the placement marker of every active queue slot.
    virtual void ActivatePlacementObjects() {}
    /// Hurries the bot's first queue slot and asks it to answer in this troop's lane.
    virtual void MakeAICooldownFaster(Troop*) {}
    /// Dresses both queue rows in their sides' accessory sets (the local row the worn
    /// one, the bot's row the bot's set of the match).
    virtual void ShowQueueAccessories() {}
};

/// The lane grid of drag-and-drop deployment (filled by GridManager).
struct LaneGridPort {
    virtual ~LaneGridPort() = default;
    /// Hands the local side's lane list (the list itself: later removals show there).
    virtual void SetGridLanes(std::vector<Lane*>*) {}
    /// Sets up the lane grid for this many lanes.
    virtual void Setup(int /*lanes*/) {}
    /// The win animation for a troop that got through in `lane`.
    virtual void ShowWinGamePlatformAnimation(bool /*isPlayer*/, Lane*) {}
};

/// Level themes (filled by the theme manager).
struct ThemePort {
    virtual ~ThemePort() = default;
    virtual void SetTheme() {}
};

/// The accessory rewards' previews of the bot (filled by the reward manager).
struct AccessoryPort {
    virtual ~AccessoryPort() = default;
    /// Dresses the bot's previews in the bot's accessory set.
    virtual void ShowAIAccessories() {}
};

/// The front end's match screen (filled by GameplayUI).
struct MatchScreenPort {
    virtual ~MatchScreenPort() = default;
    /// Shows the level number and the upgrade panel for this level index.
    virtual void UpdateTheGamePlayUI(int /*level*/) {}
    /// Starts the first level's match by itself.
    virtual void AutoPlay() {}
    /// The first-merge pop-up for a merge of two troops of size `pair`.
    virtual void ShowFirstMergePopup(TroopType /*pair*/) {}
};

/// Coins (filled by ScoreManager).
struct CoinPort {
    virtual ~CoinPort() = default;
    /// Pays the local player for a merge that made `result` at `position`.
    virtual void PayMerge(TroopType /*result*/, Vec3 /*position*/) {}
};

/// Haptic pulses (filled by HapticManager).
struct HapticPort {
    virtual ~HapticPort() = default;
    virtual void LightHapticCalled() {}
    virtual void MediumHapticCalled() {}
    /// The success pulse of a giant's merge.
    virtual void SucessHaptic() {}
};

}  // namespace tp
