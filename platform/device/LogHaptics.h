#pragma once
// Haptics for a machine without a haptic device: each pulse is a debug line
// ("haptic: light"), so runs and tests can still see what would have played.
#include "platform/device/Haptics.h"

namespace tp {

class LogHaptics : public Haptics {
public:
    /// Writes "haptic: <kind>" to the debug log.
    void Play(HapticPulse pulse) override;
};

}  // namespace tp
