#pragma once
// Small authored effects of the match: the size-up arrow that pops up over a merge,
// and the confetti that bursts from the win effect.

namespace tp {

class GameObject;
class Scene;
class Transform;

class EffectsContent {
public:
    /// A gold arrow under `parent` that pops up over it when first shown and keeps
    /// facing the camera (it goes with its parent).
    static void SizeUpMarker(Scene& scene, Transform* parent);
    /// Makes `win` (the match core's win effect, shown on a win) burst into confetti as
    /// soon as it is shown.
    static void WinBurst(GameObject* win);
};

}  // namespace tp
