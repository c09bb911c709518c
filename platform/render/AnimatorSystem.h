#pragma once
// Steps the scene's enabled animators once per frame, in the AfterUpdate phase
// right after the tween runner, in the order they were enabled.
//
// Animators register themselves when enabled and leave when disabled (also on
// removal); an animator enabled during the pass is stepped in the same pass.
// Created on first use by `Scene::GetSystem<AnimatorSystem>()`.
#include <vector>

#include "platform/runtime/SceneSystem.h"

namespace tp {

class Animator;
class Scene;

class AnimatorSystem : public SceneSystem {
public:
    explicit AnimatorSystem(Scene&) {}

    void AfterUpdate() override;
    int order() const override { return 110; }  // after the TweenRunner (100)

    /// Called by Animator::OnEnable / OnDisable only.
    void Register(Animator* a);
    void Unregister(Animator* a);
    int count() const;

private:
    std::vector<Animator*> animators_;  // null where one left during a pass
    bool stepping_ = false;
};

}  // namespace tp
