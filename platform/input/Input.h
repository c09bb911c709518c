#pragma once
// The primary pointer as game code reads it: its position and whether it went
// down or up during this frame. Mouse and the first finger are the same pointer.
// Written only by PointerInput (the pointer phase of the frame); per thread.
#include "platform/runtime/Math.h"

namespace tp {

class Input {
public:
    /// The pointer's position in logical pixels (z is 0).
    static Vec3 mousePosition() { return {s_x, s_y, 0}; }
    /// Whether the primary pointer went down during this frame (button 0 only).
    static bool GetMouseButtonDown(int button) { return button == 0 && s_down; }
    /// Whether the primary pointer is held.
    static bool GetMouseButton(int button) { return button == 0 && s_held; }
    /// Whether the primary pointer went up during this frame.
    static bool GetMouseButtonUp(int button) { return button == 0 && s_up; }
    /// Resets everything (a new scene, a lost focus).
    static void Reset() { s_x = s_y = 0; s_down = s_held = s_up = false; }

private:
    friend class PointerInput;
    static inline thread_local float s_x = 0, s_y = 0;
    static inline thread_local bool s_down = false, s_held = false, s_up = false;
};

}  // namespace tp
