/*
 * Owns the objects and components of one scene and drives them frame by frame on the thread where
 * the scene is current. A new component enters the master list and the start list, is awoken at
 * once or when the outermost construction ends, and joins the phase lists once it is enabled.
 * Frame walks those lists in creation order, while Destroy just marks and queues: processRemovals
 * runs the removal callbacks near the frame's end and compact frees the objects. A tree built from
 * a template with a reuse key may instead wait in a pool, to be reset later from a twin that is
 * never awoken.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>
#include <bit>
#include <typeinfo>
#include <utility>

#include "platform/runtime/CoroutineScheduler.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace tp {
namespace {
// The last scene created, loaded, framed or made current on this thread. It owns nothing, so the
// destructor must take its own scene out of it.
thread_local Scene* t_current = nullptr;
// The most game time one frame may add, after the time scale. A stall of 2 s at scale 1 moves the
// game by 1/3 s, which also bounds the fixed steps: with a step of 0.02 s, 16 or 17 of them.
constexpr double kMaxFrameDelta = 1.0 / 3.0;
// Tolerance when a sum of deltas is compared with a due time: 0.9999999 counts as having reached
// 1.0, so the work is not pushed to the next frame by rounding.
constexpr double kTimeSlack = 1e-6;  // see CoroutineScheduler.cpp
}  // namespace

// A new scene starts the thread's clock afresh, so that a run (a match of a
// simulation, a test) does not depend on what ran on the thread before it.
Scene::Scene() : scheduler_(std::make_unique<CoroutineScheduler>()) {
    // Takes the thread over from any scene that was current; the older one becomes current again
    // through MakeCurrent, Load or Frame.
    t_current = this;
    Time::s_time = Time::s_fixedTime = Time::s_frameTime = Time::s_realtime = Time::s_levelLoadTime = 0;
    Time::s_deltaTime = Time::s_frameDelta = Time::s_unscaledDeltaTime = 0;
    Time::s_timeScale = 1;
    Time::s_frameCount = 0;
}

// Clears before giving up the thread, so that OnDestroy callbacks run while a current scene can
// still be found through Current, CurrentPorts and CurrentEvents.
Scene::~Scene() {
    clear();
    if (t_current == this) t_current = nullptr;
}

Scene* Scene::Current() { return t_current; }
PortTable* CurrentPorts() { return t_current ? &t_current->ports() : nullptr; }
EventTable* CurrentEvents() { return t_current ? &t_current->events() : nullptr; }
void Scene::MakeCurrent() { t_current = this; }

// ---- objects ---------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    // While buildTwin runs, new objects go to its own list, and neither Find nor the removal code
    // meets them.
    auto& list = detachedObjects_ ? *detachedObjects_ : objects_;
    list.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* go = list.back().get();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// The name, parent and placement are set inside the construction, so the Awake of the new
// components already sees them. The parent comes first: position and angles are then applied to a
// root that is in its place.
GameObject* Scene::Instantiate(const Template& t, Vec3 position, Vec3 euler, Transform* parent) {
    BeginConstruction();
    GameObject* root = build(t);
    // A reused tree gets its name back from the twin beforehand, so the suffix is not added twice.
    root->setName(root->name() + "(Clone)");
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->setPosition(position);
    root->transform()->setEulerAngles(euler);
    EndConstruction();
    return root;
}

GameObject* Scene::Instantiate(const Template& t, Transform* parent) {
    BeginConstruction();
    GameObject* root = build(t);
    root->setName(root->name() + "(Clone)");
    if (parent) root->transform()->SetParent(parent, false);
    EndConstruction();
    return root;
}

// Only the outermost end wakes the batch. It is moved out first because an Awake may instantiate
// more, which opens a construction of its own and fills pendingAwake_ again.
void Scene::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    auto batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    // The whole batch is released before the first Awake: one that activates another object of the
    // batch then wakes its components on the spot, and awoken_ keeps the loop below from doing it
    // twice.
    for (Component* c : batch) c->deferredAwake_ = false;
    for (Component* c : batch)
        if (!c->destroyed_) awaken(c);
}

// ---- reusable trees --------------------------------------------------------------

const Scene::TreePool* Scene::poolOf(const void* key, int variant) const {
    // Templates share a pool when they carry the same reuse pointer and give the same variant
    // number; the pointer is compared, not what it points to.
    for (const TreePool& p : pools_)
        if (p.source.reuse.get() == key && p.variant == variant) return &p;
    return nullptr;
}

Scene::TreePool* Scene::poolOf(const void* key, int variant) {
    // as_const picks the const overload; without it this function would call itself for ever.
    return const_cast<TreePool*>(std::as_const(*this).poolOf(key, variant));
}

// The variant is asked for afresh, so the count is for the variant that Instantiate would choose
// now.
size_t Scene::keptTrees(const Template& t) const {
    const TreePool* p = poolOf(t.reuse.get(), t.variant ? t.variant() : 0);
    return p ? p->trees.size() : 0;
}

// Gives the tree for a template: built outright without a reuse key, otherwise taken from the pool
// or, failing that, built and recorded so that its removal can keep it.
GameObject* Scene::build(const Template& t) {
    if (!t.reuse) return t.build(*this);
    const int variant = t.variant ? t.variant() : 0;
    TreePool* pool = poolOf(t.reuse.get(), variant);
    if (!pool) {
        pools_.push_back(TreePool{t, variant, nullptr, {}});
        pool = &pools_.back();
    }
    // Each revive takes a tree off the pool whether it succeeds or not, so the loop ends at the
    // latest when the pool is empty.
    while (!pool->trees.empty())
        if (GameObject* root = revive(*pool)) return root;  // else that one was freed
    // What the builder appends behind these two marks is taken to be its tree. Entries do not move
    // meanwhile: a retired component leaves a null in its place, which describe rejects.
    const size_t firstObject = objects_.size(), firstComponent = components_.size();
    GameObject* root = t.build(*this);
    std::vector<GameObject*> objects;
    for (size_t i = firstObject; i < objects_.size(); ++i) objects.push_back(objects_[i].get());
    std::vector<Component*> components(components_.begin() + long(firstComponent), components_.end());
    // Without a record the objects keep an empty tree_, and removeObjectNow lets them be freed in
    // the plain way.
    if (auto tree = describe(root, objects, components, *pool))
        for (size_t k = 0; k < tree->objects.size(); ++k) {
            tree->objects[k]->tree_ = tree;
            tree->objects[k]->treeSlot_ = k;
        }
    return root;
}

// The record of a tree just built, or null when the builder made anything else than
// one tree under `root` (such a tree is simply not reused).
std::shared_ptr<BuiltTree> Scene::describe(GameObject* root, const std::vector<GameObject*>& objects,
                                           const std::vector<Component*>& components, const TreePool& pool) const {
    // Slots follow the order of creation, and slot 0 must be the root. It may have no parent yet,
    // since Instantiate attaches it after the build.
    if (objects.empty() || objects.front() != root || root->transform()->parent()) return nullptr;
    auto tree = std::make_shared<BuiltTree>();
    tree->key = pool.source.reuse.get();
    tree->variant = pool.variant;
    tree->objects = objects;
    auto slotOf = [&](const GameObject* go) {
        auto it = std::find(objects.begin(), objects.end(), go);
        return it == objects.end() ? -1 : int(it - objects.begin());
    };
    // Records each object's parent as a slot: a root, its arm and the arm's hand give -1, 0, 1.
    // Another object whose parent is not in the list would be a second tree, which ends the
    // attempt.
    for (size_t k = 0; k < objects.size(); ++k) {
        const Transform* parent = objects[k]->transform()->parent();
        const int p = parent ? slotOf(parent->gameObject()) : -1;
        if (k > 0 && p < 0) return nullptr;
        tree->parents.push_back(p);
    }
    // The components made by the build and those sitting on the objects must be the same set: each
    // one made must belong to an object of the tree, and equal counts then rule out extra ones.
    size_t onObjects = 0;
    for (const GameObject* go : objects) onObjects += go->components().size();
    for (Component* c : components)
        if (!c || slotOf(c->gameObject()) < 0) return nullptr;
    if (onObjects != components.size()) return nullptr;
    tree->components = components;
    return tree;
}

// Whether the tree is still as built: every object under its own parent and none
// removed, every component still there.
bool Scene::intact(const BuiltTree& tree, const GameObject* root) const {
    if (tree.broken || tree.objects.empty() || tree.objects.front() != root) return false;
    // Starts at 1 because the root may hang under any parent. Objects added to the tree since are
    // not looked for: finishKeeping takes them off.
    for (size_t k = 1; k < tree.objects.size(); ++k) {
        const GameObject* go = tree.objects[k];
        if (go->destroyed_ || go->transform()->parent() != tree.objects[size_t(tree.parents[k])]->transform())
            return false;
    }
    // A component already queued for removal counts as gone, though its callbacks have not run
    // yet.
    for (const Component* c : tree.components)
        if (c->destroyed_ || c->destroyPending_) return false;
    return true;
}

// Builds one more tree as the model of freshly built values. While the two detached lists are set,
// its objects and components stay out of the scene's lists, so it gets no Awake and no phase
// calls. Returns null when describe refuses the tree.
std::unique_ptr<Scene::KeptTree> Scene::buildTwin(const TreePool& pool) {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    detachedObjects_ = &objects;
    detachedComponents_ = &components;
    // Calls the template's builder directly; going through build() would search the pool that is
    // being served.
    GameObject* root = pool.source.build(*this);
    detachedObjects_ = nullptr;
    detachedComponents_ = nullptr;
    std::vector<GameObject*> raw;
    for (auto& o : objects) raw.push_back(o.get());
    auto tree = describe(root, raw, components, pool);
    if (!tree) return nullptr;
    // The twin does not pass through build(), which numbers the objects of other trees, and
    // sameShape compares by these slots.
    for (size_t k = 0; k < raw.size(); ++k) raw[k]->treeSlot_ = k;
    auto twin = std::make_unique<KeptTree>();
    twin->tree = std::move(tree);
    twin->objects = std::move(objects);
    return twin;
}

// Whether the kept tree has the twin's shape: the same objects under the same parents
// in the same order, the same components in the same order.
bool Scene::sameShape(const KeptTree& kept, const KeptTree& twin) const {
    const BuiltTree& tree = *kept.tree;
    const BuiltTree& model = *twin.tree;
    // The parent lists hold one entry per object, so equal lists also mean equal object counts,
    // and the loops below may use the same index in both trees.
    if (tree.parents != model.parents || tree.components.size() != model.components.size()) return false;
    // Compares the creation order over the whole tree; the loop after it compares the order on
    // each object. Both matter, as revive registers components in the first order and resetAsBuilt
    // pairs them by the second.
    for (size_t j = 0; j < tree.components.size(); ++j)
        if (tree.components[j]->gameObject()->treeSlot_ != model.components[j]->gameObject()->treeSlot_ ||
            typeid(*tree.components[j]) != typeid(*model.components[j]))
            return false;
    for (size_t k = 0; k < kept.objects.size(); ++k) {
        const GameObject* go = kept.objects[k].get();
        const GameObject* built = twin.objects[k].get();
        const auto& children = go->transform_.children_;
        const auto& builtChildren = built->transform_.children_;
        if (children.size() != builtChildren.size() || go->components_.size() != built->components_.size())
            return false;
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i]->gameObject()->treeSlot_ != builtChildren[i]->gameObject()->treeSlot_) return false;
        // A twin component with methods_ set rules out reuse, because resetAsBuilt empties that
        // field rather than copying it.
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (typeid(*go->components_[i]) != typeid(*built->components_[i]) || built->components_[i]->methods_)
                return false;
    }
    return true;
}

// The values of the twin, taken as the tree is handed out (so that what a component
// notes of the moment it is made, a frame or a time, is that moment). False when a
// component cannot be made as built (the tree is then freed).
bool Scene::resetAsBuilt(KeptTree& kept, const KeptTree& twin) {
    // Writes the fields directly, so changing activeSelf_ here calls no component; revive works
    // out activeInHierarchy_ afterwards.
    for (size_t k = 0; k < kept.objects.size(); ++k) {
        GameObject* go = kept.objects[k].get();
        const GameObject* built = twin.objects[k].get();
        go->name_ = built->name_;
        go->layer = built->layer;
        go->tag = built->tag;
        go->activeSelf_ = built->activeSelf_;
        go->forgetLookups();
        Transform& t = go->transform_;
        const Transform& bt = built->transform_;
        t.localPosition_ = bt.localPosition_;
        t.localEuler_ = bt.localEuler_;
        t.localScale_ = bt.localScale_;
        t.touchScale();
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            const Component* b = built->components_[i].get();
            // Returning false may leave the tree half reset. That is acceptable because revive
            // then marks it broken and frees it whole.
            if (c->ownedSequences_ != 0 || !c->ResetAsBuilt(*b)) {
                Log::Error(std::string("Scene: a kept tree of '") + built->name_ + "' cannot be reused: its " +
                           typeid(*c).name() + " cannot be made as built");
                return false;
            }
            c->enabled_ = b->enabled_;
            c->methods_.reset();
        }
    }
    return true;
}

// At the end of the removal pass, when the handles to it die: the kept tree loses what
// was added to it and waits in its pool.
void Scene::finishKeeping(KeptTree& kept) {
    // Expects compact to have moved the owning pointers into kept.objects. On the early returns
    // the tree stays in keeping_ and is freed when compact clears that list.
    BuiltTree& tree = *kept.tree;
    auto ours = [&tree](const Component* c) {
        return std::find(tree.components.begin(), tree.components.end(), c) != tree.components.end();
    };
    for (auto& go : kept.objects) {
        if (!go) {
            tree.broken = true;  // freed with the rest
            return;
        }
        // Unhooks children hung on the tree after it was built, in both directions. They were
        // marked destroyed with it and are freed by the erase at the end of compact.
        std::erase_if(go->transform_.children_, [&tree](Transform* ch) {
            if (ch->gameObject()->tree_.get() == &tree && ch->gameObject()->kept_) return false;
            ch->parent_ = nullptr;
            return true;
        });
        // Frees components added since the build; those in the record stay for the next life.
        std::erase_if(go->components_, [&](const std::unique_ptr<Component>& c) { return !ours(c.get()); });
        go->forgetLookups();
        // The memory lives on, so a Ref from the past life would still read as alive; renewing the
        // token makes it return null, as if the object had been freed.
        go->life_.Renew();
        for (auto& c : go->components_) c->life_.Renew();
    }
    TreePool* pool = poolOf(tree.key, tree.variant);
    // A pool found unable to reuse its trees takes no more of them.
    if (!pool || pool->refused) {
        tree.broken = true;
        return;
    }
    pool->trees.push_back(std::move(kept));
}

// Turns the most recently kept tree back into a live one, or returns null. The tree is held by a
// local, so every failing return frees it.
GameObject* Scene::revive(TreePool& pool) {
    KeptTree kept = std::move(pool.trees.back());
    pool.trees.pop_back();
    // The twin is made when a kept tree is first asked for (a match that never reuses
    // one never makes it).
    if (!pool.twin) pool.twin = buildTwin(pool);
    if (!pool.twin) {
        pool.refused = true;  // the builder makes more than one tree: nothing is kept
        pool.trees.clear();
        return nullptr;
    }
    if (!sameShape(kept, *pool.twin) || !resetAsBuilt(kept, *pool.twin)) {
        kept.tree->broken = true;
        return nullptr;  // freed here; the caller builds one
    }
    BuiltTree& tree = *kept.tree;
    // The owners go back to the end of objects_, as for newly built objects. Moving them leaves
    // the objects where they are in memory, so the raw pointers in the record stay valid.
    for (auto& o : kept.objects) {
        o->destroyed_ = o->destroyPending_ = o->kept_ = false;
        objects_.push_back(std::move(o));
    }
    // Parents are set before their children in this order of the build, or later:
    // follow the chain up.
    std::function<bool(size_t)> active = [&](size_t k) {
        const int p = tree.parents[k];
        return tree.objects[k]->activeSelf_ && (p < 0 || active(size_t(p)));
    };
    // The root has no parent at this point, so its own flag decides. With parents -1, 0, 1 and
    // slot 1 switched off, the result is true, false, false.
    for (size_t k = 0; k < tree.objects.size(); ++k) tree.objects[k]->activeInHierarchy_ = active(k);
    // Returns the life-cycle flags to those of a component that has not been awoken, then
    // registers it under a new sequence number, so it runs after the components already there.
    // Phases dropped in the past life are served again.
    for (Component* c : tree.components) {
        c->awoken_ = c->started_ = c->enabledCalled_ = c->destroyed_ = c->destroyPending_ = false;
        c->deferredAwake_ = c->typeListed_ = false;
        c->phases_ = Component::kFixedPhase | Component::kUpdatePhase | Component::kLatePhase;
        c->hears_ = Component::kHearsStay2D | Component::kHearsTriggerStay2D;
        c->listed_ = 0;
        registerComponent(c);
    }
    return tree.objects.front();
}

void Scene::registerComponent(Component* c) {
    if (detachedComponents_) {
        // A twin's: never listed, never woken.
        c->deferredAwake_ = true;
        // No real index, so the bounds test in retireComponent does not match it.
        c->index_ = ~size_t(0);
        detachedComponents_->push_back(c);
        return;
    }
    // index_ is the place in components_ and changes when compact closes gaps; seq_ grows with
    // each registration and keeps the creation order for the sorted lists.
    c->index_ = components_.size();
    c->seq_ = ++componentSeq_;
    components_.push_back(c);
    // Listed for Start even when inactive; runStarts takes it out again if it is not enabled by
    // then.
    listInsert(starts_, c);
    c->listed_ |= Component::kStartPending;
    if (constructionDepth_ > 0) {
        c->deferredAwake_ = true;
        pendingAwake_.push_back(c);
    } else {
        awaken(c);
    }
}

// On an inactive object this takes the other branch, where nothing has been enabled yet, so Awake
// waits for the first activation.
void Scene::awaken(Component* c) { componentActivation(c, c->gameObject()->activeInHierarchy()); }

// Brings one component in line with its object's new state. It can be entered again from the
// callbacks it makes, so each flag is set before its callback and the object's state is read
// again.
void Scene::componentActivation(Component* c, bool nowActive) {
    if (c->destroyed_ || c->deferredAwake_) return;
    if (nowActive) {
        // An earlier callback may have switched the object back since this change was announced;
        // the newer state wins.
        if (!c->gameObject()->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake runs even for a disabled component, OnEnable does not. The object is asked again
        // because Awake itself may have deactivated it.
        if (c->enabled_ && !c->enabledCalled_ && c->gameObject()->activeInHierarchy()) {
            c->enabledCalled_ = true;
            becameEnabled(c);
            c->OnEnable();
        }
    } else {
        if (c->gameObject()->activeInHierarchy()) return;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            becameDisabled();
            c->OnDisable();
        }
        // Stops the component's scheduled work even if it was not enabled.
        scheduler_->StopOwnedBy(c);
    }
}

// ---- per-phase lists -------------------------------------------------------------

void Scene::listInsert(PhaseList& l, Component* c) {
    auto it = std::lower_bound(l.slots.begin(), l.slots.end(), c->seq_,
                               [](const Slot& s, uint64_t seq) { return s.seq < seq; });
    // Taken before the insert, which invalidates the iterator.
    const size_t pos = size_t(it - l.slots.begin());
    l.slots.insert(it, Slot{c->seq_, c});
    // Inserted behind the cursor: the pass has gone by its place already.
    if (l.cursor != kNotVisiting && pos <= l.cursor) ++l.cursor;
}

void Scene::listForget(PhaseList& l, Component* c) {
    // Blanks the slot instead of erasing it, so a pass under way keeps its positions, and leaves
    // the sequence number there, so the binary searches still work.
    auto it = std::lower_bound(l.slots.begin(), l.slots.end(), c->seq_,
                               [](const Slot& s, uint64_t seq) { return s.seq < seq; });
    if (it != l.slots.end() && it->c == c) {
        it->c = nullptr;
        l.dirty = true;
    }
}

void Scene::becameEnabled(Component* c) {
    // A component parked by runStarts before its Start comes back here.
    if (!c->started_ && !(c->listed_ & Component::kStartPending)) {
        listInsert(starts_, c);
        c->listed_ |= Component::kStartPending;
    }
    // The listed_ bits prevent a second slot: a component disabled and enabled again before the
    // list is compacted is still in its old one.
    const std::pair<PhaseList*, uint8_t> lists[] = {
        {&fixedList_, Component::kFixedPhase}, {&updateList_, Component::kUpdatePhase}, {&lateList_, Component::kLatePhase}};
    for (auto [l, bit] : lists)
        if ((c->phases_ & bit) && !(c->listed_ & bit)) {
            listInsert(*l, c);
            c->listed_ |= bit;
        }
}

// Searches for no slots: callers have already cleared enabledCalled_, which runPhase skips and
// compactPhase drops.
void Scene::becameDisabled() { fixedList_.dirty = updateList_.dirty = lateList_.dirty = true; }

void Scene::compactPhase(PhaseList& l, uint8_t bit) {
    // During a pass the list must not shift under the cursor. It stays dirty, and runPhase
    // compacts it when the pass is over.
    if (l.cursor != kNotVisiting) return;
    std::erase_if(l.slots, [bit](const Slot& s) {
        Component* c = s.c;
        if (!c) return true;
        if (c->enabledCalled_ && (c->phases_ & bit)) return false;
        // Without clearing the bit, becameEnabled would take the component for listed and it would
        // miss this phase for good.
        c->listed_ &= uint8_t(~bit);
        return true;
    });
    l.dirty = false;
}

template <void (Component::*Hook)()>
void Scene::runPhase(PhaseList& l, uint8_t bit) {
    // Uses an index and reads the size each round, because a hook may insert slots. A component
    // created in an Update is skipped in that pass, as its Start has not run yet.
    for (l.cursor = 0; l.cursor < l.slots.size(); ++l.cursor) {
        Component* c = l.slots[l.cursor].c;
        if (!c || !c->started_ || !c->enabledCalled_ || !(c->phases_ & bit)) continue;
        (c->*Hook)();
        // A hook may give up its own phase by clearing the bit; its slot is then dropped after the
        // pass.
        if (!(c->phases_ & bit)) l.dirty = true;
    }
    l.cursor = kNotVisiting;
    if (l.dirty) compactPhase(l, bit);
}

// Frees nothing now: the object stays usable until the removals at the frame's end. A zero or
// negative delay means this frame, and a second request for the same object is ignored.
void Scene::Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0) {
        // The delay runs on game time, so it stretches with the time scale. The Ref lets the entry
        // lapse if the object is removed earlier by another way.
        delayedDestroys_.push_back({Ref<GameObject>(go), Time::timeAsDouble() + delay});
        return;
    }
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
    pendingRemoval_.push_back(go);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    pendingComponentRemoval_.push_back(c);
}

// Scans in list order, so the earliest of several active objects with the same name is returned.
// Inactive ones are not found.
GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyed_ && o->name() == name) return o.get();
    return nullptr;
}

// Returns a copy, so that clear can remove objects while walking it. Inactive roots are included.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->destroyed_) out.push_back(o.get());
    return out;
}

// ---- removal -----------------------------------------------------------------------

void Scene::retireComponent(Component* c) {
    // Ends a component's life once: OnDisable if it was enabled, its scheduled work stopped,
    // OnDestroy if it was ever awoken, then out of the lists. The memory is released later by the
    // caller's side.
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        becameDisabled();
        c->OnDisable();
    }
    scheduler_->StopOwnedBy(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    // The component's memory may go before the lists are next compacted.
    if (c->listed_ & Component::kStartPending) listForget(starts_, c);
    if (c->listed_ & Component::kFixedPhase) listForget(fixedList_, c);
    if (c->listed_ & Component::kUpdatePhase) listForget(updateList_, c);
    if (c->listed_ & Component::kLatePhase) listForget(lateList_, c);
    c->listed_ = 0;
    // The type index holds raw pointers as well, so they go now rather than at the next
    // compaction.
    if (c->typeListed_) forgetTypeHits(c);
    // Leaves a hole instead of shifting the rest, so other components' indices stay right. compact
    // starts at the lowest hole: after holes at 7 and 3, at 3.
    if (c->index_ < components_.size() && components_[c->index_] == c) {
        components_[c->index_] = nullptr;
        firstHole_ = std::min(firstHole_, c->index_);
    }
    componentsDirty_ = true;
}

// Keeps the matches per type and tests just the components added since the last call: with 100
// scanned and 3 new ones, three casts.
const std::vector<Scene::TypeHit>& Scene::typeHits(std::type_index type, void* (*cast)(Component*)) const {
    auto it = std::find_if(typeIndex_.begin(), typeIndex_.end(), [&](const TypeIndex& t) { return t.type == type; });
    if (it == typeIndex_.end()) it = typeIndex_.insert(typeIndex_.end(), TypeIndex{type, cast, {}, 0, 0});
    for (size_t i = it->scanned; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_) continue;
        if (void* t = it->cast(c)) {
            // Keeps the cast pointer beside the component, since with several base classes the two
            // addresses may differ.
            it->hits.push_back({c, t});
            c->typeListed_ = true;
        }
    }
    it->scanned = components_.size();
    // compact moves positions, so this newest sequence number is what it uses to work out
    // `scanned` again.
    it->seqMark = componentSeq_;
    return it->hits;
}

void Scene::forgetTypeHits(Component* c) {
    for (TypeIndex& t : typeIndex_) std::erase_if(t.hits, [c](const TypeHit& h) { return h.c == c; });
    c->typeListed_ = false;
}

// Marks the tree and runs its removal callbacks; the objects stay in memory until compact.
void Scene::removeObjectNow(GameObject* root) {
    // Depth-first list of the tree, parents before children.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // An object removed earlier is passed over with everything under it, so its callbacks do
        // not run twice.
        if (go->destroyed_) continue;
        tree.push_back(go);
        auto& ch = go->transform()->children();
        // Pushed in reverse so that they are popped in order: for children A and B, A and its
        // subtree come before B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // A reusable tree removed whole is kept (see Instantiate); one of whose parts goes
    // without it, or goes within another removal, is not.
    BuiltTree* keep = !clearing_ && root->tree_ && intact(*root->tree_, root) ? root->tree_.get() : nullptr;
    // Must follow the intact test, which reads these flags. The whole tree is marked before the
    // first callback, so a callback that removes another part of it finds it already taken.
    for (GameObject* go : tree) {
        go->destroyed_ = true;
        if (!go->tree_) continue;
        if (go->tree_.get() == keep)
            go->kept_ = true;
        else
            go->tree_->broken = true;
    }
    // Indexed, with the size read each round, because a callback may add components to the object.
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i) retireComponent(go->components_[i].get());
    // Only the root is detached; the links inside stay, which a kept tree needs for its next life.
    root->transform()->detachFromParent();
    objectsDirty_ = true;
    // The owner slots start empty: compact moves the objects in, each to its treeSlot_.
    if (keep) keeping_.push_back(KeptTree{root->tree_, std::vector<std::unique_ptr<GameObject>>(keep->objects.size())});
}

void Scene::processRemovals() {
    // Removal callbacks may remove more; loop until nothing is pending.
    for (int guard = 0; guard < 64 && (!pendingRemoval_.empty() || !pendingComponentRemoval_.empty()); ++guard) {
        // Moved out first, because OnDestroy may queue more while the loop runs; those are handled
        // in the next round. What is left after 64 rounds stays queued for the next frame.
        auto comps = std::move(pendingComponentRemoval_);
        pendingComponentRemoval_.clear();
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            GameObject* go = c->gameObject();
            // Losing a component it was built with makes a tree unfit for reuse; losing one added
            // later does not.
            if (const auto& t = go->tree_; t && std::find(t->components.begin(), t->components.end(), c) != t->components.end())
                t->broken = true;
            retireComponent(c);
            // Frees the component at once, unlike an object, so retireComponent must have taken it
            // out of the lists before.
            std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            go->forgetLookups();
        }
        auto objs = std::move(pendingRemoval_);
        pendingRemoval_.clear();
        for (GameObject* go : objs) removeObjectNow(go);
    }
    compact();
}

void Scene::compact() {
    if (componentsDirty_) {
        // (What comes before the first removed one stays where it is.)
        const size_t from = std::min(firstHole_, components_.size());
        // Closes the gaps from the first hole on. With six entries and a hole at 3, entries 4 and
        // 5 move to 3 and 4 and get their new index_.
        components_.erase(std::remove(components_.begin() + long(from), components_.end(), nullptr), components_.end());
        for (size_t i = from; i < components_.size(); ++i) components_[i]->index_ = i;
        firstHole_ = SIZE_MAX;
        componentsDirty_ = false;
        // The list is sorted by sequence number, so counting the entries up to seqMark gives the
        // new scan position. If 1 to 6 were scanned and 2 and 5 are gone, `scanned` becomes 4. The
        // nulls must be out first, as the comparison reads each component.
        for (TypeIndex& t : typeIndex_)
            t.scanned = size_t(std::upper_bound(components_.begin(), components_.end(), t.seqMark,
                                                [](uint64_t seq, const Component* c) { return seq < c->seq_; }) -
                               components_.begin());
    }
    for (auto [l, bit] : {std::pair{&fixedList_, Component::kFixedPhase}, std::pair{&updateList_, Component::kUpdatePhase},
                          std::pair{&lateList_, Component::kLatePhase}})
        if (l->dirty) compactPhase(*l, bit);
    // Drops blanked slots alone; runStarts takes out the started and parked ones itself.
    if (starts_.dirty && starts_.cursor == kNotVisiting) {
        std::erase_if(starts_.slots, [](const Slot& s) { return s.c == nullptr; });
        starts_.dirty = false;
    }
    if (objectsDirty_) {
        // Children are freed with their trees' roots; a destroyed child still points
        // up into a live parent only if it was detached above, so free in any order.
        if (!keeping_.empty()) {
            // Moves the owners of kept objects out of objects_, which leaves nulls there; the
            // erase below therefore tests for null first.
            for (auto& o : objects_)
                if (o->destroyed_ && o->kept_)
                    for (KeptTree& k : keeping_)
                        if (k.tree == o->tree_) {
                            const size_t slot = o->treeSlot_;
                            k.objects[slot] = std::move(o);
                            break;
                        }
            // Has to come before the erase below: finishKeeping still writes to children added to
            // the tree, and that erase frees them.
            for (KeptTree& k : keeping_) finishKeeping(k);
            keeping_.clear();
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || o->destroyed_; });
        objectsDirty_ = false;
    }
}

void Scene::clear() {
    // Keeps removeObjectNow from saving trees for pools that are about to go.
    clearing_ = true;
    // Each round removes and frees all there is; further rounds, at most 8 in all, take what
    // removal callbacks created meanwhile.
    for (int guard = 0; guard < 8 && !objects_.empty(); ++guard) {
        for (GameObject* r : roots()) removeObjectNow(r);
        // Anything left (for example created by a removal callback) goes too.
        for (auto& o : objects_)
            if (!o->destroyed_) removeObjectNow(o.get());
        // These queues hold raw pointers to objects that compact is about to free.
        pendingRemoval_.clear();
        pendingComponentRemoval_.clear();
        compact();
    }
    keeping_.clear();
    pools_.clear();
    scheduler_->Clear();
    delayed_.clear();
    delayedDestroys_.clear();
    starts_ = {};
    fixedList_ = {};
    updateList_ = {};
    lateList_ = {};
    pendingAwake_.clear();
    // Emptied after the removals, so that OnDestroy callbacks could still use ports and events.
    ports_.clear();
    events_.clear();
    systems_.clear();
    // The per-phase system lists hold raw pointers to the systems just freed; the new count makes
    // forEachSystem rebuild them.
    ++systemsChanges_;
    accumulator_ = 0;
    clearing_ = false;
}

void Scene::Load() {
    MakeCurrent();
    clear();
    // Reset after clear, so a reload asked for by a removal callback is covered by this one.
    reloadRequested_ = false;
    ++loadCount_;
    // The clock runs on across a reload; just the moment of loading is noted.
    Time::s_levelLoadTime = Time::s_time;
    if (!builder_) return;
    // The scene is built within one construction, so the first Awake already finds all the objects
    // the builder made.
    BeginConstruction();
    builder_(*this);
    EndConstruction();
}

void Scene::sortSystems() {
    // Makes forEachSystem rebuild its lists in the new order. The sort is stable, so systems of
    // equal order keep their sequence.
    ++systemsChanges_;
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const SystemEntry& a, const SystemEntry& b) { return a.system->order() < b.system->order(); });
}

// ---- the frame -------------------------------------------------------------------------

void Scene::runStarts() {
    // Starts may create objects; those are appended and start in this same pass. An
    // inactive or disabled component is parked: it leaves the list and comes back in
    // its creation place when it is enabled.
    PhaseList& l = starts_;
    for (l.cursor = 0; l.cursor < l.slots.size(); ++l.cursor) {
        Component* c = l.slots[l.cursor].c;
        if (!c || c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
        // Set before the call, so the component counts as started even while its own Start runs.
        c->started_ = true;
        c->Start();
    }
    l.cursor = kNotVisiting;
    std::erase_if(l.slots, [](const Slot& s) {
        Component* c = s.c;
        if (!c) return true;
        if (c->started_ || c->destroyed_ || !c->enabledCalled_) {
            c->listed_ &= uint8_t(~Component::kStartPending);
            return true;
        }
        // Stays listed: a component enabled during the pass whose place was already behind the
        // cursor. It starts in the next pass.
        return false;
    });
    l.dirty = false;
}

void Scene::runDelayedCalls() {
    const double now = Time::timeAsDouble();
    // Delayed removals first: they only mark objects.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (now + kTimeSlack >= delayedDestroys_[i].due) {
            if (auto* go = delayedDestroys_[i].go.get()) Destroy(go);
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // Collected before any is called, because a call may add or cancel others. Sorting by due
    // time, then sequence number, runs equal times in the order of their requests.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& d : delayed_)
        if (now + kTimeSlack >= d.due) due.push_back({d.due, d.seq});
    if (due.empty()) return;
    std::sort(due.begin(), due.end());
    for (auto& [when, seq] : due) {
        auto it = std::find_if(delayed_.begin(), delayed_.end(), [s = seq](const Delayed& d) { return d.seq == s; });
        if (it == delayed_.end()) continue;  // cancelled by an earlier call
        // Copied because the entry may be erased below, and the call itself may change delayed_.
        Ref<Component> owner = it->owner;
        std::string name = it->name;
        // Counts on from the due time, not from now, so a late frame does not shift the rhythm:
        // due at 1.0 with repeat 0.5 and run at 1.02, it is next due at 1.5. A long frame still
        // gives one call, and later frames catch up.
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            delayed_.erase(it);
        if (Component* c = owner.get())
            if (!c->destroyed_) c->CallMethod(name);
    }
}

// A system created during a phase (and sorted in) waits for the next phase, so
// that no system runs twice or is skipped in the phase that made it.
template <void (SceneSystem::*Hook)()>
void Scene::forEachSystem(unsigned char phase) {
    // A phase is a single bit and its position is the index: 4 gives slot 2. The list is rebuilt
    // when the systems or the phases they serve have changed.
    PhaseSystems& p = phaseSystems_[size_t(std::countr_zero(phase))];
    if (p.systemsMark != systemsChanges_ || p.servingMark != SceneSystem::servingChanges()) {
        p.list.clear();
        for (auto& e : systems_)
            if (e.system->serves(phase)) p.list.push_back(e.system.get());
        p.systemsMark = systemsChanges_;
        p.servingMark = SceneSystem::servingChanges();
    }
    // Not made again during the pass: only a pass of the same phase would, and passes
    // do not nest. Systems made meanwhile wait for the next pass.
    const std::vector<SceneSystem*>& list = p.list;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) (list[i]->*Hook)();
}

void Scene::Frame(double realDt, bool draw) {
    MakeCurrent();
    drawing_ = draw;
    // Sets drawing_ back to true however the frame ends, so code between frames does not see the
    // value of an undrawn one.
    struct DrawnAfter {
        bool& d;
        ~DrawnAfter() { d = true; }
    } drawnAfter{drawing_};
    if (realDt < 0) realDt = 0;
    // Scaled first, then capped: 0.1 s at scale 2 gives 0.2 s. The real time and the unscaled
    // delta keep the uncapped value.
    const double scaled = std::min(realDt * Time::s_timeScale, kMaxFrameDelta);
    ++Time::s_frameCount;
    Time::s_unscaledDeltaTime = float(realDt);
    Time::s_realtime += realDt;
    Time::s_time += scaled;
    Time::s_deltaTime = float(scaled);

    // 1. pending starts
    runStarts();

    // 2. fixed steps
    accumulator_ += scaled;
    const double fixed = Time::s_fixedDeltaTime;
    // Each fixed step puts its own time into s_time, so the frame's time is saved here and
    // restored after the loop.
    const double frameTime = Time::s_time;
    // Spends the gathered time in whole steps and carries the rest over: with a step of 0.02,
    // 0.055 s gives two steps and leaves 0.015.
    while (accumulator_ + kTimeSlack >= fixed) {
        accumulator_ -= fixed;
        Time::s_fixedTime += fixed;
        Time::s_inFixed = true;
        Time::s_time = Time::s_fixedTime;
        Time::s_deltaTime = float(fixed);
        runPhase<&Component::FixedUpdate>(fixedList_, Component::kFixedPhase);
        forEachSystem<&SceneSystem::FixedStep>(SceneSystem::kFixedStep);
        Time::s_inFixed = false;
    }
    // The slack can let a step run slightly early, for example at 0.0199995, which leaves
    // -0.0000005; the tiny debt is dropped.
    if (accumulator_ < 0) accumulator_ = 0;
    Time::s_time = frameTime;
    Time::s_deltaTime = float(scaled);

    // 3. pointer events
    forEachSystem<&SceneSystem::PointerEvents>(SceneSystem::kPointerEvents);

    // 4. starts, Update, delayed calls, sequences, tweens and animators
    runStarts();
    // The second runStarts just before lets what the fixed steps and pointer events created have
    // its Start ahead of its first Update.
    runPhase<&Component::Update>(updateList_, Component::kUpdatePhase);
    runDelayedCalls();
    scheduler_->ResumeAfterUpdate();
    forEachSystem<&SceneSystem::AfterUpdate>(SceneSystem::kAfterUpdate);

    // 5. LateUpdate and drawing
    runPhase<&Component::LateUpdate>(lateList_, Component::kLatePhase);
    if (draw)
        forEachSystem<&SceneSystem::Draw>(SceneSystem::kDraw);

    // 6. end of frame, removals, reload
    scheduler_->ResumeEndOfFrame();
    forEachSystem<&SceneSystem::EndOfFrame>(SceneSystem::kEndOfFrame);
    // Removals wait until the phases are done, so an object destroyed in this frame stays valid
    // for the rest of them.
    processRemovals();
    scheduler_->Collect();
    // Comes last because Load frees the objects and systems that the steps above were walking.
    if (reloadRequested_) Load();
}

}  // namespace tp
