#pragma once
// A component: a piece of behaviour or data attached to one scene object.
//
// Behaviours override the lifecycle hooks below. The scene calls them in this
// order: Awake once (when created, or first activated), OnEnable each time the
// component becomes active and enabled, Start once before its first FixedUpdate or
// Update, then FixedUpdate / Update / LateUpdate every step or frame while active
// and enabled; OnDisable and OnDestroy mirror them. See Scene.h for one frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Ref.h"

namespace tp {

class GameObject;
class Transform;
class Scene;
struct Collision2D;
class Collider2D;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene* scene() const;
    const Lifetime& lifetime() const { return life_; }

    bool enabled() const { return enabled_; }
    /// Enables or disables; runs OnEnable / OnDisable when the object is active.
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // ---- lifecycle hooks ------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override a per-step hook reaches the base one once;
    // the scene then stops calling that hook for it.
    virtual void FixedUpdate() { phases_ &= uint8_t(~kFixedPhase); }
    virtual void Update() { phases_ &= uint8_t(~kUpdatePhase); }
    virtual void LateUpdate() { phases_ &= uint8_t(~kLatePhase); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- physics callbacks (delivered after the physics step) ------------------
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    // The stays come every step for every contact: a component that reaches the base
    // hook once is not called for it again (as with the per-step hooks above).
    virtual void OnCollisionStay2D(const Collision2D&) { hears_ &= uint8_t(~kHearsStay2D); hearsChanged(); }
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) { hears_ &= uint8_t(~kHearsTriggerStay2D); hearsChanged(); }
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

    // ---- pointer callbacks (press on this object's collider, drag, release) -----
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // ---- timed sequences -------------------------------------------------------
    /// Runs `task` at once up to its first wait; the scene owns it from then on.
    /// On an inactive object nothing starts and an error line is logged.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine& c) { c.Stop(); }
    void StopAllCoroutines();

    // ---- delayed calls by name ---------------------------------------------------
    /// Makes `fn` callable as `name` by Invoke.
    void RegisterMethod(std::string name, std::function<void()> fn);
    /// Calls the method `name` after `delay` seconds of game time.
    void Invoke(std::string_view name, float delay);
    /// Calls it after `delay`, then every `repeatRate` seconds.
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    /// Calls a registered method now; false (and an error line) if there is none.
    bool CallMethod(std::string_view name);
    bool HasMethod(std::string_view name) const;

    /// Whether Start has run.
    bool started() const { return started_; }

    // ---- reuse (see Template.h) ------------------------------------------------
    /// Called by the scene on a component of a removed tree it keeps (its OnDestroy
    /// has run): take every value `built` holds, a component of the same type that the
    /// template has just made and nothing has woken, so that the next Awake finds this
    /// one exactly as new. Links to objects of the tree stay this one's own (they point
    /// at the same places of this tree). False: it cannot be reused, and the scene frees
    /// the tree instead; components that do not override this are never reused.
    virtual bool ResetAsBuilt(const Component& built);

    /// Which stay messages it may still want (the physics layers ask before calling).
    static constexpr uint8_t kHearsStay2D = 1, kHearsTriggerStay2D = 2;
    bool hears(uint8_t message) const { return hears_ & message; }

private:
    void hearsChanged();  // its object's summary of who hears what is out of date
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool deferredAwake_ = false;  // created inside a construction; Awake comes at its end
    bool typeListed_ = false;     // held by one of the scene's type lookups
    size_t index_ = 0;            // position in the scene's component list
    uint64_t seq_ = 0;            // creation order, for the scene's per-phase lists
    static constexpr uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kStartPending = 8;
    uint8_t phases_ = kFixedPhase | kUpdatePhase | kLatePhase;  // hooks it may override
    uint8_t listed_ = 0;          // the scene lists (phases, pending starts) holding it
    uint8_t hears_ = kHearsStay2D | kHearsTriggerStay2D;  // stay messages it may override
    int ownedSequences_ = 0;
    std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> methods_;
    Lifetime life_;
    friend class CoroutineScheduler;
    friend class Coroutine;
};

}  // namespace tp

// The object type completes the component templates above.
#include "platform/runtime/GameObject.h"
