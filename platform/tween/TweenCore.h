#pragma once
// The state of one running tween, shared by its handles (weakly) and its runner
// (strongly). Internal to the tween folder: game code holds `Tween` handles.
//
// A tween waits out its delay, then starts (its driver reads the start value), then
// plays its loops; each advance writes the eased value through the driver. It ends by
// completing (last value written, OnComplete, then OnKill) or by being killed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace tp {

/// What a tween moves: reads its start value once, then writes values.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value; `relative` makes the authored end an offset from it.
    virtual void Begin(bool relative) = 0;
    /// Writes the value at eased progress `e` of loop `loop` (0-based); `incremental`
    /// loops add one whole change per loop.
    virtual void Apply(float e, int loop, bool incremental) = 0;
    /// Sequences see every loop they pass and the raw progress too.
    virtual bool wantsEveryLoop() const { return false; }
    /// Called when the owning tween restarts a loop (sequences rewind their items).
    virtual void Rewind() {}
    /// The owning tween was killed (sequences kill their items too); `silent` when
    /// its target is gone and no callback may run.
    virtual void Killed(bool /*silent*/) {}
    /// Default ease of this kind of tween.
    virtual Ease defaultEase() const { return Ease::OutQuad; }
};

class TweenCore {
public:
    explicit TweenCore(float duration, std::unique_ptr<TweenDriver> driver);

    /// Advances by `dt` seconds (already chosen: game or real time). Runs callbacks.
    void Advance(double dt);
    /// Ends the tween; with `complete` the end value is written and OnComplete runs
    /// first (not for endless loops). OnKill runs once either way.
    void Kill(bool complete);
    /// Jumps to the end of the last loop and completes; nothing for endless loops.
    void Complete();
    /// Kills without any callback (the target is gone).
    void Drop();

    /// Whether the target's object (if any) is removed or waiting for removal.
    bool targetGone() const {
        if (!hasTarget) return false;
        GameObject* go = targetObject.get();
        return !go || go->destroyPending();
    }
    /// Seconds of one loop, of every loop (infinity for endless), and played so far.
    double loopDuration() const { return duration; }
    double fullDuration() const;
    double elapsedSeconds() const { return elapsed; }

    /// Writes the value at `t` seconds after the start (loops included). Used by
    /// sequences; starts the tween first when it has not started.
    void GotoTime(double t);
    void EnsureStarted();

    // ---- authored settings ---------------------------------------------------------
    float duration;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease;
    std::function<float(float)> customEase;
    bool relative = false;
    bool realTime = false;
    bool paused = false;
    std::string id;
    const void* target = nullptr;
    bool hasTarget = false;
    Ref<GameObject> targetObject;  // the object whose removal ends the tween
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // ---- run state -------------------------------------------------------------------
    std::unique_ptr<TweenDriver> driver;
    int createdFrame = 0;
    bool inSequence = false;  // owned by a sequence, not stepped by the runner
    bool started = false;
    bool delayDone = false;
    bool killed = false;
    bool completed = false;
    double delayElapsed = 0;
    double elapsed = 0;
    int lastLoop = 0;

private:
    float eased(float p) const;
    void render();
    void finish();
};

}  // namespace tp
