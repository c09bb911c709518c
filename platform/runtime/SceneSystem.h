#pragma once
// A per-scene service stepped by the frame loop (physics, pointer routing, tweens,
// animators, drawing). Created on first use by `Scene::GetSystem<T>()`, owned by the
// scene, destroyed after every object at a reload. Within a phase, systems run in
// the order they were created.

namespace tp {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// One physics step, after every FixedUpdate; callbacks go out from here too.
    virtual void FixedStep() {}
    /// Pointer events, after the fixed steps.
    virtual void PointerEvents() {}
    /// After Update, delayed calls and sequences: tweens, animators.
    virtual void AfterUpdate() {}
    /// After LateUpdate, when the frame is drawn.
    virtual void Draw() {}
    /// After the end-of-frame sequences, before removals.
    virtual void EndOfFrame() {}
    /// Sort key within a phase: lower runs first (ties keep creation order).
    virtual int order() const { return 0; }
};

}  // namespace tp
