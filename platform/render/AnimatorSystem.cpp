/*
 * Keeps a list of animators without duplicates and steps it by index, so that entries can be added
 * or removed while a pass runs.
 */
#include "platform/render/AnimatorSystem.h"

#include <algorithm>

#include "platform/render/Animator.h"

namespace tp {

void AnimatorSystem::AfterUpdate() {
    stepping_ = true;
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->stepFrame();
    stepping_ = false;
    std::erase(animators_, nullptr);
}

void AnimatorSystem::Register(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Unregister(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    // Erasing during a pass would shift later entries under the loop's index; AfterUpdate drops
    // the nulls afterwards.
    if (stepping_)
        *it = nullptr;
    else
        animators_.erase(it);
}

int AnimatorSystem::count() const {
    return int(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

}  // namespace tp
