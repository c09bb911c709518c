/*
 * Turns each pulse kind into a strength and a duration and rumbles the one device chosen at
 * construction. The constructor starts the haptic subsystem, collects the indices that belong to
 * controllers, then keeps the first other device whose rumble initialises. Play depends on that
 * choice: with no device, or when the rumble call fails, the pulse goes to the log fallback.
 */
#include "platform/device/SdlHaptics.h"

#include "platform/runtime/SdlLibrary.h"

#include <set>

#include "platform/runtime/Log.h"

namespace tp {
namespace {
struct Rumble {
    float strength;  // 0..1
    Uint32 ms;
};

// Short, distinct taps: the kinds differ in strength first, length second.
Rumble rumbleOf(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::LightImpact: return {0.30f, 25};
        case HapticPulse::MediumImpact: return {0.55f, 40};
        case HapticPulse::HeavyImpact: return {0.90f, 60};
        case HapticPulse::Success: return {0.70f, 90};
    }
    return {0.30f, 25};
}

// Haptic indices that belong to joysticks, which SDL lists among the haptic devices.
std::set<int> controllerHapticIndices() {
    std::set<int> indices;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return indices;
    for (int j = 0; j < SDL_NumJoysticks(); ++j) {
        SDL_Joystick* joystick = SDL_JoystickOpen(j);
        if (!joystick) continue;
        if (SDL_JoystickIsHaptic(joystick) == 1) {
            if (SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(joystick)) {
                // The index can be read only while the haptic is open, so it is taken before the
                // close.
                indices.insert(SDL_HapticIndex(haptic));
                SDL_HapticClose(haptic);
            }
        }
        SDL_JoystickClose(joystick);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return indices;
}
}  // namespace

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Debug(std::string("haptic: no haptic subsystem (") + SDL_GetError() + "), pulses go to the log");
        return;
    }
    subsystemStarted_ = true;
    // Runs after the haptic subsystem is up, since opening a joystick's haptic side needs it; the
    // indices are the ones the loop below counts through.
    const std::set<int> controllers = controllerHapticIndices();
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        if (controllers.count(i)) continue;
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // A device that cannot rumble gets no substitute effect: it is skipped.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_ = haptic;
            // SDL may return null here, which a std::string cannot be built from.
            const char* name = SDL_HapticName(i);
            deviceName_ = name ? name : "haptic device";
        } else {
            SDL_HapticClose(haptic);
        }
    }
    Log::Debug(device_ ? "haptic: using " + deviceName_ : std::string("haptic: no device, pulses go to the log"));
}

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_HapticClose(device_);
    // SDL counts subsystem starts, so only a start that succeeded is given back, after the device
    // is closed.
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(HapticPulse pulse) {
    if (!device_) {
        fallback_.Play(pulse);
        return;
    }
    const Rumble r = rumbleOf(pulse);
    if (SDL_HapticRumblePlay(device_, r.strength, r.ms) != 0) fallback_.Play(pulse);
}

}  // namespace tp
