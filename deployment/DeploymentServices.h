#pragma once
// The front-end services the queue and drag-and-drop call: the spin wheel, the
// "match asked to start" flag and the haptic pulses.
//
// The front end sits above this subsystem, so the scene's content wires each slot to
// the front end's single instances when it builds the scene. An empty slot is
// skipped: no wheel, no pulse, and the match counts as asked to start, so the queue
// runs on its own in tests. Per scene thread; nothing here owns anything.
#include <functional>

namespace tp {

class DeploymentServices {
public:
    static inline thread_local std::function<void()> lightHaptic;
    static inline thread_local std::function<void()> mediumHaptic;
    static inline thread_local std::function<void()> startSpinWheel;
    static inline thread_local std::function<void()> offSpinWheel;
    static inline thread_local std::function<void()> disableSpinWheel;
    static inline thread_local std::function<bool()> readyToStartClicked;

    /// A light pulse (slot charged, troop picked up or dropped).
    static void LightHaptic() { if (lightHaptic) lightHaptic(); }
    /// A medium pulse (drag-and-drop animations).
    static void MediumHaptic() { if (mediumHaptic) mediumHaptic(); }
    /// Shows the turning spin wheel.
    static void StartSpinWheel() { if (startSpinWheel) startSpinWheel(); }
    /// Stops the wheel where it is; its position is not used here.
    static void OffSpinWheel() { if (offSpinWheel) offSpinWheel(); }
    static void DisableSpinWheel() { if (disableSpinWheel) disableSpinWheel(); }
    /// Whether the match has been asked to start (play or the automatic start).
    static bool ReadyToStartClicked() { return readyToStartClicked ? readyToStartClicked() : true; }

    static void Clear() {
        lightHaptic = mediumHaptic = startSpinWheel = offSpinWheel = disableSpinWheel = {};
        readyToStartClicked = {};
    }
};

}  // namespace tp
