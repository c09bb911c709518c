/*
 * Switches components on and off and passes their timed work to the scene. Sequences go to the
 * scene's scheduler; calls by name wait in the scene's delayed list, tagged with their owner so
 * that they can be cancelled. The functions behind the names sit in a map of the component. Both
 * kinds of timed work reach the scene through the owning object, so the component must be attached
 * first.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/CoroutineScheduler.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace tp {

Component::~Component() = default;

bool Component::ResetAsBuilt(const Component&) { return false; }

Transform* Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (gameObject_) gameObject_->transform()->noteWatchedChange();
    // On an inactive object, or on a component not yet awoken or already destroyed, just the flag
    // changes; no hook runs from here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (e && !enabledCalled_) {
        // Set before the hook, so an OnEnable that calls setEnabled(false) finds it true and
        // OnDisable runs at once, nested inside it.
        enabledCalled_ = true;
        scene()->becameEnabled(this);
        OnEnable();
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        scene()->becameDisabled();
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Task task) {
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the the game object '" + gameObject_->name() +
                   "' is inactive!");
        return {};
    }
    return scene()->scheduler().Start(this, std::move(task));
}

void Component::StopAllCoroutines() { scene()->scheduler().StopOwnedBy(this); }

void Component::RegisterMethod(std::string name, std::function<void()> fn) {
    if (!methods_) methods_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*methods_)[std::move(name)] = std::move(fn);
}

bool Component::HasMethod(std::string_view name) const {
    return methods_ && methods_->count(std::string(name));
}

bool Component::CallMethod(std::string_view name) {
    if (methods_) {
        auto it = methods_->find(std::string(name));
        if (it != methods_->end()) {
            auto fn = it->second;  // the method may re-register itself
            fn();
            return true;
        }
    }
    Log::Error("Trying to Invoke method: " + gameObject_->name() + "." + std::string(name) + " couldn't be called.");
    return false;
}

// A single call is queued as a repeating one with a rate of 0.
void Component::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0); }

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    Scene* s = scene();
    // The due time is absolute: a delay of 0.5 asked for at 10.0 is due at 10.5. The name is not
    // checked against the registered methods here.
    s->delayed_.push_back({Ref<Component>(this), std::string(name), Time::timeAsDouble() + delay, repeatRate,
                           ++s->delayedSeq_});
}

void Component::CancelInvoke(std::string_view name) {
    std::erase_if(scene()->delayed_, [&](const Scene::Delayed& d) { return d.owner.get() == this && d.name == name; });
}

void Component::CancelInvoke() {
    std::erase_if(scene()->delayed_, [&](const Scene::Delayed& d) { return d.owner.get() == this; });
}

bool Component::IsInvoking(std::string_view name) const {
    for (auto& d : scene()->delayed_)
        if (d.owner.get() == this && d.name == name) return true;
    return false;
}

void Component::hearsChanged() {
    if (gameObject_) gameObject_->hearsKnown_ = false;
}

}  // namespace tp
