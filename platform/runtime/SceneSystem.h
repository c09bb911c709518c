#pragma once
// A per-scene service stepped by the frame loop (physics, pointer routing, tweens,
// animators, drawing). Created on first use by `Scene::GetSystem<T>()`, owned by the
// scene, destroyed after every object at a reload. Within a phase, systems run in
// the order they were created.
#include <cstdint>

namespace tp {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // A system that reaches one of these base hooks is not called for that phase
    // again: most systems serve one or two phases of the five.
    /// One physics step, after every FixedUpdate; callbacks go out from here too.
    virtual void FixedStep() { stopServing(kFixedStep); }
    /// Pointer events, after the fixed steps.
    virtual void PointerEvents() { stopServing(kPointerEvents); }
    /// After Update, delayed calls and sequences: tweens, animators.
    virtual void AfterUpdate() { stopServing(kAfterUpdate); }
    /// After LateUpdate, when the frame is drawn.
    virtual void Draw() { stopServing(kDraw); }
    /// After the end-of-frame sequences, before removals.
    virtual void EndOfFrame() { stopServing(kEndOfFrame); }
    /// Sort key within a phase: lower runs first (ties keep creation order).
    virtual int order() const { return 0; }

    static constexpr unsigned char kFixedStep = 1, kPointerEvents = 2, kAfterUpdate = 4, kDraw = 8, kEndOfFrame = 16;
    /// Whether the phase (one of the k… bits) may still call it.
    bool serves(unsigned char phase) const { return !(skips_ & phase); }
    /// Counts the systems of this thread leaving a phase: a scene's lists of who serves
    /// each phase hold while the count stands still.
    static uint64_t servingChanges() { return s_servingChanges; }

private:
    void stopServing(unsigned char phase) {
        skips_ |= phase;
        ++s_servingChanges;
    }
    unsigned char skips_ = 0;
    static inline thread_local uint64_t s_servingChanges = 0;
};

}  // namespace tp
