#pragma once
// The scene's tweens: owns every running tween and advances them once per frame.
//
// Advanced in the frame's AfterUpdate phase (after Update, delayed calls and timed
// sequences; before the animators), by the scaled frame time, or by the real frame
// time for tweens set to update independently. A tween created during a frame
// makes its first step in the next frame, so it arrives exactly `duration` seconds
// of game time after the frame it was created in. Tweens whose target was removed
// are dropped without any callback. Callbacks may create and kill tweens freely.
// Created on first use by `Scene::GetSystem<TweenRunner>()` (the `Tweens`
// functions do that), freed with the scene's systems at a reload.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/SceneSystem.h"
#include "platform/tween/Tween.h"

namespace tp {

class Scene;
class TweenCore;

class TweenRunner : public SceneSystem {
public:
    explicit TweenRunner(Scene&) {}
    ~TweenRunner() override;

    void AfterUpdate() override;
    int order() const override { return 100; }

    /// Takes a new tween into the runner; returns its handle.
    Tween Add(std::shared_ptr<TweenCore> core);
    /// Kills every tween whose target is `target`; returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    /// Kills every tween with this id; returns how many.
    int Kill(std::string_view id, bool complete = false);
    /// Kills every tween.
    int KillAll(bool complete = false);
    /// Tweens alive (running or paused), sequence items not counted.
    int activeCount() const;
    /// The runner of the calling thread's scene (created on demand), or null
    /// when no scene is current.
    static TweenRunner* Current();

private:
    int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace tp
