/*
 * Passes each call on a handle to the shared TweenCore. A method locks the weak pointer for as
 * long as it runs, so the core stays alive throughout the call; without a core it does nothing or
 * returns false or zero. Setters store fields that the core reads later, as it starts, steps and
 * ends.
 */
#include "platform/tween/Tween.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/TweenCore.h"

namespace tp {

Tween& Tween::SetEase(Ease ease) {
    if (auto c = core()) {
        c->ease = ease;
        // The core tries customEase first, so a curve left here would override the named ease.
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto c = core()) c->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = core()) {
        // Any negative count becomes -1, the endless mark: -5 gives -1, 0 gives 1, 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = core()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = core()) c->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (auto c = core()) c->realTime = realTime;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    if (auto c = core()) {
        c->target = target;
        // Kept apart from targetObject: a tween never tied to anything must not look like one
        // whose object has gone.
        c->hasTarget = target != nullptr;
        c->targetObject = target;
    }
    return *this;
}

Tween& Tween::SetTarget(Component* target) {
    if (auto c = core()) {
        // KillTweensOf compares this pointer alone, so passing the component's GameObject would
        // not match.
        c->target = target;
        c->hasTarget = target != nullptr;
        c->targetObject = target ? target->gameObject() : nullptr;
    }
    return *this;
}

Tween& Tween::SetTarget(Transform* target) {
    if (auto c = core()) {
        c->target = target;
        c->hasTarget = target != nullptr;
        c->targetObject = target ? target->gameObject() : nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = core()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = core()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = core()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = core()) c->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // With the target gone the core is left for the runner to drop, so no callback runs.
    if (auto c = core(); c && !c->targetGone()) c->Kill(complete);
}

void Tween::Complete() {
    if (auto c = core(); c && !c->targetGone()) c->Complete();
}

void Tween::Pause() {
    if (auto c = core()) c->paused = true;
}

void Tween::Play() {
    if (auto c = core()) c->paused = false;
}

bool Tween::IsActive() const {
    auto c = core();
    // A killed core can still be locked until the runner erases it, hence the flag check.
    return c && !c->killed && !c->targetGone();
}

bool Tween::IsPlaying() const {
    auto c = core();
    return c && !c->killed && !c->paused && !c->targetGone();
}

float Tween::Elapsed() const {
    auto c = core();
    return c ? float(c->elapsedSeconds()) : 0.0f;
}

float Tween::Duration() const {
    auto c = core();
    return c ? c->duration : 0.0f;
}

}  // namespace tp
