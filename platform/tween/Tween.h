#pragma once
// A handle to one tween (or sequence) of the scene's tween runner.
//
// Cheap to copy; it does not keep the tween alive. Once the tween has completed or
// been killed (or its target was removed, or the scene reloaded) every call on the
// handle does nothing and `IsActive()` is false. Setters return the handle so they
// chain: `Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete(fn);`.
// Settings that shape the timing (ease, loops, delay, relative, update mode) are
// meant to be given before the tween's first frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace tp {

class TweenCore;
class GameObject;
class Component;
class Transform;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// A custom curve from progress 0..1 to eased progress (0 and 1 stay pinned).
    Tween& SetEase(std::function<float(float)> curve);
    /// `loops` plays in all (-1: endless; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before starting; the start value is read after the delay.
    Tween& SetDelay(float seconds);
    /// The end value becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// With `realTime` the tween runs on real time and ignores the time scale.
    Tween& SetUpdate(bool realTime);
    Tween& SetId(std::string id);
    /// Ties the tween to an object: it dies silently with it, and `KillTweensOf` finds it.
    Tween& SetTarget(GameObject* target);
    Tween& SetTarget(Component* target);
    Tween& SetTarget(Transform* target);

    /// Runs when the tween starts, after its delay.
    Tween& OnStart(std::function<void()> fn);
    /// Runs after every value written.
    Tween& OnUpdate(std::function<void()> fn);
    /// Runs once, when the last loop ends (never for endless loops or a plain Kill).
    Tween& OnComplete(std::function<void()> fn);
    /// Runs once when the tween ends in any way but with its target or its scene.
    Tween& OnKill(std::function<void()> fn);

    /// Stops the tween where it is; with `complete` it first jumps to its end.
    void Kill(bool complete = false);
    /// Jumps to the end, runs OnComplete and ends (no effect on endless loops).
    void Complete();
    void Pause();
    void Play();

    /// Whether the tween is still alive (running or paused).
    bool IsActive() const;
    /// Whether it is alive and not paused.
    bool IsPlaying() const;
    /// Seconds played since the start (after the delay), loops included.
    float Elapsed() const;
    /// Seconds of one loop.
    float Duration() const;

    /// The shared state, or null once gone (for the tween folder itself).
    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

protected:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace tp
