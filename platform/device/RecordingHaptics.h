#pragma once
// Haptics for tests: keeps every pulse in order.
#include <vector>

#include "platform/device/Haptics.h"

namespace tp {

class RecordingHaptics : public Haptics {
public:
    void Play(HapticPulse pulse) override { pulses_.push_back(pulse); }

    /// Every pulse so far, in order.
    const std::vector<HapticPulse>& Pulses() const { return pulses_; }
    /// How many pulses of this kind.
    int Count(HapticPulse pulse) const;
    void Clear() { pulses_.clear(); }

private:
    std::vector<HapticPulse> pulses_;
};

}  // namespace tp
