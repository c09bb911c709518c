#pragma once
// What the front end asks of pieces that may not be in the scene yet: the camera's
// move into the battle view, the play button's fade, the level themes' look and the
// accessory rewards. A port each (see platform/runtime/Ports.h), empty by default:
// no camera move, no fade, the authored colours and pictures, no locked reward.
//
// These stand in until their classes exist. The camera and the themes sit below the
// front end: once built, the front end calls their single instance directly and the
// stand-in goes. The fade and the rewards sit beside it and may do either.
#include <memory>
#include <optional>

#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Math.h"

namespace tp {

class Picture;

struct CameraMovePort {
    virtual ~CameraMovePort() = default;
    /// The main camera moves from the menu view to the battle view.
    virtual void StartCameraAnim() {}
};

struct PlayFadePort {
    virtual ~PlayFadePort() = default;
    virtual bool HasFade() const { return false; }
    /// The play button's fade, run as a timed sequence owned by the front end.
    virtual Task FadeInOut() { co_return; }
};

struct ThemeLookPort {
    virtual ~ThemeLookPort() = default;
    /// Loading cover colour of the current theme.
    virtual std::optional<Color> ThemeFadeColor() { return std::nullopt; }
    /// Whether a theme gives pictures at all.
    virtual bool HasThemeImages() const { return false; }
    /// Picture of the current theme (false) or of the next one (true).
    virtual std::shared_ptr<Picture> ThemeImage(bool /*next*/) { return nullptr; }
};

struct RewardProgressPort {
    virtual ~RewardProgressPort() = default;
    /// Whether some accessory reward is still locked.
    virtual bool HasLockedReward() { return false; }
    /// Fills the reward screen's progress bar.
    virtual void UpdateRewardProgress() {}
};

}  // namespace tp
