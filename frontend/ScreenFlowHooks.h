#pragma once
// What the front end asks of subsystems that may not be in the scene: the
// accessory rewards.
//
// Each of those fills its slots when its single instance is created and empties
// them when it is removed; an empty slot is skipped (no locked reward). Per scene thread, like every
// match-wide static. Nothing here owns anything.
#include <functional>

namespace tp {

struct ScreenFlowHooks {
    /// Whether some accessory reward is still locked.
    static inline thread_local std::function<bool()> hasLockedReward;
    /// Fills the reward screen's progress bar.
    static inline thread_local std::function<void()> updateRewardProgress;

    static void Clear() {
        hasLockedReward = {};
        updateRewardProgress = {};
    }
};

}  // namespace tp
