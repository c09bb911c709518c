#pragma once
// Calls from the troops into subsystems that sit above them: the lane grid's win
// animation.
//
// Each subsystem fills its slot when its single instance is created and empties it
// when it is removed; an empty slot is skipped (no animation), so the troops run on
// their own in tests. Per scene thread, like every match-wide static. Nothing here owns anything.
#include <functional>

namespace tp {

class GameObject;
class Lane;

struct TroopHooks {
    /// The lane grid's win animation for a troop that got through in `lane`.
    static inline thread_local std::function<void(bool isPlayer, Lane* lane)> showWinGamePlatformAnimation;

    static void Clear() {
        showWinGamePlatformAnimation = {};
    }
};

}  // namespace tp
