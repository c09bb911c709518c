/*
 * Steps the scene's tweens and kills them by target, by id or all at once. Killing only marks a
 * core; AfterUpdate erases after its loop, so indexes hold while callbacks add or kill tweens. The
 * public kill functions differ only in the test they hand to KillWhere.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>

#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/tween/TweenCore.h"

namespace tp {

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::Current() {
    Scene* s = Scene::Current();
    return s ? &s->GetSystem<TweenRunner>() : nullptr;
}

Tween TweenRunner::Add(std::shared_ptr<TweenCore> core) {
    // Made before the move below, which leaves core empty.
    Tween handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

void TweenRunner::AfterUpdate() {
    const int frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Index loop: callbacks may append tweens; those wait for the next frame anyway.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector during
        // Advance.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->killed || t->inSequence) continue;
        if (t->targetGone()) {
            t->Drop();
            continue;
        }
        if (t->createdFrame == frame) continue;
        t->Advance(t->realTime ? real : scaled);
    }
    // Cores taken over by a sequence leave here too, without being killed.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; });
}

// Kills the live top-level tweens `match` picks; a tween whose target is already gone
// is dropped silently instead (no callbacks into a removed object).
int TweenRunner::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    int n = 0;
    // The size is read each round, so matching tweens added by a callback are killed as well;
    // dropped ones are not counted.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];  // a callback may add tweens
        if (t->killed || t->inSequence || !match(*t)) continue;
        if (t->targetGone()) {
            t->Drop();
            continue;
        }
        t->Kill(complete);
        ++n;
    }
    return n;
}

int TweenRunner::KillTweensOf(const void* target, bool complete) {
    // Untied tweens hold a null target, so a null argument would match all of them.
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.target == target; }, complete);
}

int TweenRunner::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

int TweenRunner::activeCount() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
        return !t->killed && !t->inSequence && !t->targetGone();
    }));
}

}  // namespace tp
