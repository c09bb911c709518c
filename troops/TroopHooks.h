#pragma once
// Calls from the troops into subsystems that are not built yet or sit above them:
// the lane scenery's obstacles, the lane grid's win animation and the haptics
// manager.
//
// Each subsystem fills its slot when its single instance is created and empties it
// when it is removed; an empty slot is skipped (no obstacle is recognised, no
// animation, no pulse), so the troops run on their own in tests. Per scene thread,
// like every match-wide static. Nothing here owns anything.
#include <functional>

namespace tp {

class GameObject;
class Lane;

struct TroopHooks {
    /// Whether the object touched is an obstacle of the lane scenery.
    static inline thread_local std::function<bool(GameObject*)> isObstacle;
    /// The lane grid's win animation for a troop that got through in `lane`.
    static inline thread_local std::function<void(bool isPlayer, Lane* lane)> showWinGamePlatformAnimation;
    /// A light haptic pulse (the haptics manager applies the player's toggle).
    static inline thread_local std::function<void()> lightHaptic;

    static void Clear() {
        isObstacle = {};
        showWinGamePlatformAnimation = {};
        lightHaptic = {};
    }
};

}  // namespace tp
