#pragma once
// Haptics through the browser's vibration motor (`navigator.vibrate`), for the
// phone's page. Each pulse kind is a pattern of on and off times in milliseconds:
// the kinds differ in length first, and success is a double tap.
// Where the browser has no vibration (desktop browsers, iOS) pulses do nothing.
#include <vector>

#include "platform/device/Haptics.h"

namespace tp {

/// The pattern asked of `navigator.vibrate` for one pulse: on, off, on... (ms).
const std::vector<int>& VibrationPattern(HapticPulse pulse);

class VibrationHaptics : public Haptics {
public:
    void Play(HapticPulse pulse) override;
};

}  // namespace tp
