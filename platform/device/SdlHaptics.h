#pragma once
// Haptics through SDL2's haptic devices, for the windowed game.
//
// Only a device of the machine itself (a phone's vibration motor, a haptic
// touchpad) is used: game controllers are left out, since a pulse is meant for
// the hand holding the screen, not a controller's rumble. Without such a device,
// or when it cannot rumble, each pulse becomes the log line of LogHaptics.
#include <string>

#include "platform/device/Haptics.h"
#include "platform/device/LogHaptics.h"

struct _SDL_Haptic;

namespace tp {

class SdlHaptics : public Haptics {
public:
    /// Starts SDL's haptic subsystem and opens the first usable device.
    SdlHaptics();
    /// Closes the device and releases the subsystem.
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    /// Plays the pulse on the device, or logs it when there is none.
    void Play(HapticPulse pulse) override;

    /// Whether pulses reach a device.
    bool HasDevice() const { return device_ != nullptr; }
    /// The device's name, empty without one.
    const std::string& DeviceName() const { return deviceName_; }

private:
    _SDL_Haptic* device_ = nullptr;
    std::string deviceName_;
    bool subsystemStarted_ = false;
    LogHaptics fallback_;
};

}  // namespace tp
