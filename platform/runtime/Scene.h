#pragma once
// The scene: every object of one match, the frame loop, sequences and delayed calls.
//
// One frame (`Frame(realDt)`), in this order:
//   1. pending Starts (creation order);
//   2. fixed steps: while the scaled-time accumulator holds fixedDeltaTime:
//      FixedUpdate of every behaviour, then the systems' FixedStep (the physics step
//      and its contact and trigger callbacks);
//   3. the systems' PointerEvents;
//   4. pending Starts again, Update of every behaviour, due delayed calls, sequences
//      waiting on seconds, real seconds, a predicate or the next frame, then the
//      systems' AfterUpdate (tweens, animators);
//   5. LateUpdate, then (when asked to draw) the systems' Draw;
//   6. sequences waiting for the end of the frame, systems' EndOfFrame, deferred
//      removals, and a requested reload.
// The scaled frame time is realDt times the time scale, clamped at 1/3 s. Objects
// created during a frame get their Start in the same frame, before their first
// FixedUpdate or Update. The calling thread's Time, Random and statics belong to the
// scene that runs on it; two scenes run side by side only on two threads.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/Coroutine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/SceneEvent.h"
#include "platform/runtime/SceneSystem.h"
#include "platform/runtime/Template.h"

namespace tp {

class CoroutineScheduler;

/// How one tree of a reusable template was built (see Template.h): which template, and
/// its objects and components as the builder made them.
struct BuiltTree {
    const void* key = nullptr;
    int variant = 0;
    std::vector<GameObject*> objects;    // build order, the root first
    std::vector<int> parents;            // each object's parent in `objects` (-1: the root)
    std::vector<Component*> components;  // creation order
    bool broken = false;                 // a part of it went alone: it is not kept
};

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    /// Makes a new empty scene current on the calling thread.
    Scene();
    /// Removes every object (running OnDisable and OnDestroy), then the systems.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the calling thread, or null.
    static Scene* Current();
    void MakeCurrent();

    /// Sets what builds the scene's objects at every load.
    void SetBuilder(Builder b) { builder_ = std::move(b); }
    /// Clears the scene and builds it now (also resets the time since level load).
    void Load();
    /// Asks for a reload at the end of this frame.
    void RequestReload() { reloadRequested_ = true; }
    bool reloadRequested() const { return reloadRequested_; }
    /// Whether every object is being removed right now (a reload or the scene's end);
    /// services use it to keep quiet while the world is torn down.
    bool clearing() const { return clearing_; }
    /// Whether the frame being run is drawn (true outside a frame).
    bool drawing() const { return drawing_; }
    /// Number of completed loads (1 after the first).
    int loadCount() const { return loadCount_; }

    /// Runs one frame that took `realDt` seconds of real time.
    void Frame(double realDt, bool draw = true);

    // ---- objects ---------------------------------------------------------------
    /// A new empty object under `parent` (null: at the root), active.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// A new object tree from `t`, placed at a world position and rotation. Awake and
    /// OnEnable of the whole tree run after the builder returns, in creation order.
    ///
    /// A reusable template's tree (Template.h) that was removed whole is kept instead of
    /// freed: at the end of the frame of its removal, after every removal callback, when
    /// the handles to it die, its objects leave the scene's list, runtime additions
    /// (components added, objects placed under it) are freed, and every object and
    /// component takes the values of a twin the builder makes once per template (and
    /// variant), when a kept tree is first asked for, and that nothing ever wakes:
    /// names, active flags, layers, tags, local placements, and each component's own
    /// values (Component::ResetAsBuilt). The next Instantiate of that template takes a
    /// kept tree, if there is one, instead of building: it takes the twin's values, its
    /// objects join the end of the list and its components are created anew in the
    /// order the builder made them (new creation numbers, Awake, OnEnable and Start to
    /// come), so that nothing can tell it from a tree just built. A tree whose parts were
    /// removed alone, taken out or rearranged, or with a component that cannot be reset,
    /// is freed instead (at its removal, or when it would come back). The builder of a
    /// reusable template only creates objects and components.
    GameObject* Instantiate(const Template& t, Vec3 position, Vec3 euler, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    /// Removes the object and its children at the end of this frame (or after `delay`
    /// seconds of game time).
    void Destroy(GameObject* go, float delay = 0);
    /// Removes one component at the end of this frame.
    void Destroy(Component* c);
    /// The first active object with this name, or null.
    GameObject* Find(std::string_view name) const;
    /// Every component of type T on live objects, in creation order.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypeHit& h : typeHits(typeid(T), &CastTo<T>))
            if (includeInactive || h.c->gameObject()->activeInHierarchy()) out.push_back(static_cast<T*>(h.cast));
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const TypeHit& h : typeHits(typeid(T), &CastTo<T>))
            if (includeInactive || h.c->gameObject()->activeInHierarchy()) return static_cast<T*>(h.cast);
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// The root objects in creation order.
    std::vector<GameObject*> roots() const;

    /// Delays Awake/OnEnable of new components until the matching End (nestable);
    /// `Instantiate` and `Load` do this around their builders.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // ---- systems -----------------------------------------------------------------
    template <typename T>
    T& GetSystem() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        systems_.push_back({std::type_index(typeid(T)), std::move(sys)});
        sortSystems();
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    CoroutineScheduler& scheduler() { return *scheduler_; }

    /// The ports filled in this scene (see Ports.h); emptied at every clear.
    PortTable& ports() { return ports_; }
    /// The listeners of the scene's events (see SceneEvent.h); emptied at every clear.
    EventTable& events() { return events_; }

    /// Scaled time not yet consumed by fixed steps.
    double accumulator() const { return accumulator_; }

    /// Trees kept for reuse of the template `t` (its current variant), for tests and
    /// benchmarks.
    size_t keptTrees(const Template& t) const;

private:
    friend class GameObject;
    friend class Component;
    struct Delayed {
        Ref<Component> owner;
        std::string name;
        double due;
        float repeat;
        uint64_t seq;
    };
    struct DelayedDestroy { Ref<GameObject> go; double due; };
    // The components one phase calls, in creation order. Only live, enabled
    // components that may override the phase's hook are listed: those that turn out
    // not to, those disabled and those removed leave at the next compaction, and a
    // component comes back (in its creation place) when it is enabled again. A pass
    // keeps its cursor here, so that what is inserted during the pass is visited
    // exactly when the plain creation-order walk would have visited it.
    struct Slot { uint64_t seq; Component* c; };
    struct PhaseList {
        std::vector<Slot> slots;
        size_t cursor = kNotVisiting;
        bool dirty = false;
    };
    static constexpr size_t kNotVisiting = ~size_t(0);
    static void listInsert(PhaseList& l, Component* c);
    static void listForget(PhaseList& l, Component* c);
    void compactPhase(PhaseList& l, uint8_t bit);
    /// One pass of a phase; the hook is a template argument so that each pass calls it
    /// as a plain virtual call.
    template <void (Component::*Hook)()>
    void runPhase(PhaseList& l, uint8_t bit);
    void becameEnabled(Component* c);
    void becameDisabled();
    struct SystemEntry { std::type_index type; std::unique_ptr<SceneSystem> system; };

    // The type lookups keep, per type asked for, the live components of that type in
    // creation order: a lookup casts only the components created since the last one,
    // and a removed component leaves every such list at once.
    struct TypeHit { Component* c; void* cast; };
    struct TypeIndex {
        std::type_index type;
        void* (*cast)(Component*);
        std::vector<TypeHit> hits;
        size_t scanned = 0;     // components_ before this index have been cast
        uint64_t seqMark = 0;   // and every component up to this creation number
    };
    template <typename T>
    static void* CastTo(Component* c) { return ComponentCast<T>(c); }
    const std::vector<TypeHit>& typeHits(std::type_index type, void* (*cast)(Component*)) const;
    void forgetTypeHits(Component* c);

    // Reusable trees (see Instantiate).
    struct KeptTree {
        std::shared_ptr<BuiltTree> tree;
        std::vector<std::unique_ptr<GameObject>> objects;  // as tree->objects
    };
    struct TreePool {
        Template source;                 // its builder makes the twin
        int variant = 0;
        std::unique_ptr<KeptTree> twin;  // as built, never woken: what a new tree holds
        std::vector<KeptTree> trees;
        bool refused = false;            // its builder makes no single tree: none kept
    };
    GameObject* build(const Template& t);
    TreePool* poolOf(const void* key, int variant);
    const TreePool* poolOf(const void* key, int variant) const;
    std::shared_ptr<BuiltTree> describe(GameObject* root, const std::vector<GameObject*>& objects,
                                        const std::vector<Component*>& components, const TreePool& pool) const;
    GameObject* revive(TreePool& pool);
    bool intact(const BuiltTree& tree, const GameObject* root) const;
    void finishKeeping(KeptTree& kept);
    std::unique_ptr<KeptTree> buildTwin(const TreePool& pool);
    bool sameShape(const KeptTree& kept, const KeptTree& twin) const;
    bool resetAsBuilt(KeptTree& kept, const KeptTree& twin);

    void registerComponent(Component* c);
    void awaken(Component* c);       // Awake (once) and OnEnable when active and enabled
    void runStarts();
    void runDelayedCalls();
    void processRemovals();
    void removeObjectNow(GameObject* go);
    void retireComponent(Component* c);
    void compact();
    void clear();
    void sortSystems();
    /// Calls the hook on the systems that serve the phase (SceneSystem::k…), in order.
    template <void (SceneSystem::*Hook)()>
    void forEachSystem(unsigned char phase);
    void activationChanged(GameObject* go, bool nowActive);
    void componentActivation(Component* c, bool nowActive);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;        // creation order; null after removal
    mutable std::vector<TypeIndex> typeIndex_;
    PhaseList starts_;                          // never-started components, awaiting Start
    PhaseList fixedList_, updateList_, lateList_;
    uint64_t componentSeq_ = 0;
    std::vector<Component*> pendingAwake_;      // during construction
    std::vector<GameObject*> pendingRemoval_;
    std::vector<Component*> pendingComponentRemoval_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Delayed> delayed_;
    uint64_t delayedSeq_ = 0;
    std::vector<SystemEntry> systems_;
    // Who serves each phase, in order, as of these marks (systems come only with
    // GetSystem and go all together with clear; one leaves a phase by reaching its base
    // hook): a pass walks the list as it stood when it began.
    struct PhaseSystems {
        std::vector<SceneSystem*> list;
        uint64_t systemsMark = ~uint64_t(0);
        uint64_t servingMark = ~uint64_t(0);
    };
    std::array<PhaseSystems, 5> phaseSystems_;
    uint64_t systemsChanges_ = 0;
    std::unique_ptr<CoroutineScheduler> scheduler_;
    PortTable ports_;
    EventTable events_;
    std::vector<TreePool> pools_;
    std::vector<KeptTree> keeping_;  // removed in this pass, kept at its end
    // While a twin is built: where its objects and components go instead of the scene.
    std::vector<std::unique_ptr<GameObject>>* detachedObjects_ = nullptr;
    std::vector<Component*>* detachedComponents_ = nullptr;
    Builder builder_;
    double accumulator_ = 0;
    int constructionDepth_ = 0;
    int loadCount_ = 0;
    bool reloadRequested_ = false;
    bool clearing_ = false;
    bool drawing_ = true;
    bool componentsDirty_ = false;
    size_t firstHole_ = SIZE_MAX;  // the lowest index of components_ removed since compacted
    bool objectsDirty_ = false;
};

}  // namespace tp
