/*
 * Keeps one installed haptics pointer per thread and hands out a log-only object where none is
 * installed.
 */
#include "platform/device/Haptics.h"

#include <utility>

#include "platform/device/LogHaptics.h"

namespace tp {
namespace {
thread_local Haptics* t_installed = nullptr;
}  // namespace

std::string_view HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::LightImpact: return "light";
        case HapticPulse::MediumImpact: return "medium";
        case HapticPulse::HeavyImpact: return "heavy";
        case HapticPulse::Success: return "success";
    }
    return "unknown";
}

Haptics& Haptics::Instance() {
    if (t_installed) return *t_installed;
    // Built on the thread's first call that finds nothing installed.
    thread_local LogHaptics fallback;
    return fallback;
}

// Handing back the old pointer lets callers nest installations and restore them.
Haptics* Haptics::SetInstance(Haptics* haptics) { return std::exchange(t_installed, haptics); }

}  // namespace tp
