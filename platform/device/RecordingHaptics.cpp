/*
 * Counts the recorded pulses of one kind with a linear scan.
 */
#include "platform/device/RecordingHaptics.h"

namespace tp {

int RecordingHaptics::Count(HapticPulse pulse) const {
    int n = 0;
    for (HapticPulse p : pulses_) n += p == pulse;
    return n;
}

}  // namespace tp
