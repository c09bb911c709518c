#pragma once
// What deployment asks of the front end above it (see platform/runtime/Ports.h).
// Haptics go through the match's HapticPort (match/MatchPorts.h).
#include "platform/runtime/Math.h"

namespace tp {

/// The front end's spin wheel and play button (filled by GameplayUI). Without a
/// front end (tests, tools) the match counts as asked to start.
struct DeploymentScreenPort {
    virtual ~DeploymentScreenPort() = default;
    virtual void StartSpinWheel() {}
    virtual float OffSpinWheel() { return 0; }
    virtual void DisableSpinWheel() {}
    /// Whether the player has asked the match to start.
    virtual bool ReadyToStart() const { return true; }
};

/// The screen fades (filled by FadeManager). Without them the theme colours only
/// the ground and the scenery.
struct ScreenFadePort {
    virtual ~ScreenFadePort() = default;
    /// Both first fades run from transparent in `c` to `c`.
    virtual void SetFadeColour(Color /*c*/) {}
};

}  // namespace tp
