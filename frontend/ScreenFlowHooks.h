#pragma once
// What the front end asks of subsystems that may not be in the scene: the camera's
// move into the battle view, the play button's fade, the level themes and the
// accessory rewards.
//
// Each of those fills its slots when its single instance is created and empties
// them when it is removed; an empty slot is skipped (no camera move, no fade, the
// authored colours and pictures, no locked reward). Per scene thread, like every
// match-wide static. Nothing here owns anything.
#include <functional>
#include <memory>
#include <optional>

#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Math.h"

namespace tp {

class Picture;

struct ScreenFlowHooks {
    /// The main camera moves from the menu view to the battle view.
    static inline thread_local std::function<void()> startCameraAnim;
    /// The play button's fade, run as a timed sequence owned by the front end.
    static inline thread_local std::function<Task()> fadeInOut;
    /// Loading cover colour of the current theme.
    static inline thread_local std::function<std::optional<Color>()> themeFadeColor;
    /// Picture of the current theme (false) or of the next one (true).
    static inline thread_local std::function<std::shared_ptr<Picture>(bool next)> themeImage;
    /// Whether some accessory reward is still locked.
    static inline thread_local std::function<bool()> hasLockedReward;
    /// Fills the reward screen's progress bar.
    static inline thread_local std::function<void()> updateRewardProgress;

    static void Clear() {
        startCameraAnim = {};
        fadeInOut = {};
        themeFadeColor = {};
        themeImage = {};
        hasLockedReward = {};
        updateRewardProgress = {};
    }
};

}  // namespace tp
