/*
 * Turns each pulse into one debug line, using its short name.
 */
#include "platform/device/LogHaptics.h"

#include <string>

#include "platform/runtime/Log.h"

namespace tp {

void LogHaptics::Play(HapticPulse pulse) { Log::Debug("haptic: " + std::string(HapticPulseName(pulse))); }

}  // namespace tp
