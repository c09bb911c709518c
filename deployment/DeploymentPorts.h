#pragma once
// What deployment asks of the front end above it (see platform/runtime/Ports.h).
// Haptics go through the match's HapticPort (core/MatchPorts.h).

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

}  // namespace tp
