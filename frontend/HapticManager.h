#pragma once
// The one door to the device's haptics. Every pulse first passes the player's
// haptics setting ("isHapticOn"): pulses play only while the stored value is 0,
// so a fresh install (stored 1 by default) plays none until the toggle is pressed.
//
// One per scene, reached through `Instance` (set when created if none is live,
// cleared when that one is removed). Callers check `Instance` before use.
#include "match/MatchPorts.h"
#include "platform/runtime/Component.h"

namespace tp {

class HapticManager : public Component, public HapticPort {
public:
    static inline thread_local HapticManager* Instance = nullptr;

    /// Light impact: a troop bumping a friend, a charged slot, pick-up and drop, upgrades, coins.
    void LightHapticCalled() override;
    /// Medium impact: drag-and-drop.
    void MediumHapticCalled() override;
    /// Heavy impact: for authored animation events only.
    void HeavyHapticCalled();
    /// Success: for authored animation events only.
    void NotificationSucessHaptic();
    /// Success: the ultimate merge.
    void SucessHaptic() override;

    /// Whether the stored setting lets pulses through right now (read on every call).
    static bool PulsesAllowed();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tp
