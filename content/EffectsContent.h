#pragma once
// Small authored effects of the match: the power-up burst with its rising size-up
// arrow, and the confetti that bursts from the win effect.
#include "platform/runtime/Template.h"

namespace tp {

class GameObject;

class EffectsContent {
public:
    /// A gold ring that blasts open on the ground, and an arrow that rises from it
    /// facing the camera; gone after 1.2 s.
    static Template UpgradeEffect();
    /// Makes `win` (the match core's win effect, shown on a win) burst into confetti as
    /// soon as it is shown.
    static void WinBurst(GameObject* win);
};

}  // namespace tp
