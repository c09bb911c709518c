#pragma once
// Calls from the match spine into subsystems that sit above it and have no class
// of their own yet: the theme, the rewards, the lane grid and the queue displays.
// (The front end is called directly through GameplayUI::_instance.)
//
// Each of those subsystems fills its slots when its single instance is created and
// empties them when it is removed; an empty slot is skipped, so the spine runs on
// its own (tests, early builds). The slots are per scene thread, like every other
// match-wide static. Nothing here owns anything.
#include <functional>
#include <string>
#include <vector>

namespace tp {

class Lane;
class Troop;

struct MatchHooks {
    // Match core start sequence.
    /// Activates the placement marker of every active queue slot.
    static inline thread_local std::function<void()> activatePlacementObjects;
    /// Dresses the bot's previews in the bot's accessory set.
    static inline thread_local std::function<void()> showAIAccessories;

    // Level set-up, after the sides are created.
    static inline thread_local std::function<void()> setTheme;

    // Difficulty.
    /// Hurries the bot's first queue slot and asks it to answer in this troop's lane.
    static inline thread_local std::function<void(Troop*)> makeAICooldownFaster;

    // Side start sequences.
    /// Hands the local side's lane list (the list itself, later removals show there).
    static inline thread_local std::function<void(std::vector<Lane*>*)> setGridLanes;
    /// Sets up the lane grid for this many lanes.
    static inline thread_local std::function<void(int lanes)> gridSetup;

    /// Empties every slot (a scene reload does this through the subsystems' removal).
    static void Clear() {
        activatePlacementObjects = {};
        showAIAccessories = {};
        setTheme = {};
        makeAICooldownFaster = {};
        setGridLanes = {};
        gridSetup = {};
    }
};

}  // namespace tp
