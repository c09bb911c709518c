/*
 * Looks up a pulse's pattern and, in the browser build, passes its memory to JavaScript, which
 * copies it into an array before vibrating; other builds drop the pulse.
 */
#include "platform/device/VibrationHaptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The pattern goes over as a pointer and a count into the wasm memory.
EM_JS(void, tp_vibrate, (const int* pattern, int count), {
    if (!navigator.vibrate) return;
    var p = [];
    for (var i = 0; i < count; ++i) p.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(p); } catch (e) {}
});
#endif

namespace tp {

const std::vector<int>& VibrationPattern(HapticPulse pulse) {
    // Static, so the returned references stay valid after the call. Success runs 20 on, 70 off, 35
    // on: 125 ms in all.
    static const std::vector<int> light{12}, medium{25}, heavy{45}, success{20, 70, 35};
    switch (pulse) {
        case HapticPulse::LightImpact: return light;
        case HapticPulse::MediumImpact: return medium;
        case HapticPulse::HeavyImpact: return heavy;
        case HapticPulse::Success: return success;
    }
    return light;
}

void VibrationHaptics::Play(HapticPulse pulse) {
#ifdef __EMSCRIPTEN__
    const std::vector<int>& p = VibrationPattern(pulse);
    tp_vibrate(p.data(), int(p.size()));
#else
    (void)pulse;
#endif
}

}  // namespace tp
