#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/render/AnimatorSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace tp {
namespace {

constexpr double kSlack = 1e-6;    // float frame times drift; see the tween runner
constexpr int kMaxLoopsPerStep = 100;  // events of at most this many loops per step

Vec3 readValue(const Transform* t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition: return t->localPosition();
        case AnimatedProperty::LocalEulerAngles: return t->localEulerAngles();
        case AnimatedProperty::LocalScale: return t->localScale();
    }
    return {};
}

// Comparing bits instead of values makes a NaN equal to itself, so it is not rewritten every
// frame, while 0 and -0 count as different.
bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Writing the value a transform already holds would change nothing but its stamp
// (and every cached matrix below it): an idle pose writes the same values each frame.
void writeValue(Transform* t, AnimatedProperty p, Vec3 v) {
    if (sameBits(readValue(t, p), v)) return;
    switch (p) {
        case AnimatedProperty::LocalPosition: t->setLocalPosition(v); break;
        case AnimatedProperty::LocalEulerAngles: t->setLocalEulerAngles(v); break;
        case AnimatedProperty::LocalScale: t->setLocalScale(v); break;
    }
}

Vec3 blendValue(AnimatedProperty p, Vec3 a, Vec3 b, float w) {
    // Angles move from a along the difference DeltaAngle gives for each axis, not along the raw
    // numbers as Lerp would. The sum is not wrapped back into a fixed range.
    if (p == AnimatedProperty::LocalEulerAngles)
        return {a.x + DeltaAngle(a.x, b.x) * w, a.y + DeltaAngle(a.y, b.y) * w, a.z + DeltaAngle(a.z, b.z) * w};
    return Lerp(a, b, w);
}

double positiveMod(double x, double m) {
    // fmod keeps the sign of x, and playing backwards makes clip times negative: -0.25 in a clip
    // of length 1 must become 0.75. The divisor has to be above zero, which the caller checks.
    double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

}  // namespace

struct Animator::Impl {
    struct Cond {
        AnimatorConditionMode mode;
        int param;
        float threshold;
    };
    struct Trans {
        const AnimatorTransition* def;
        int to;
        std::vector<Cond> conds;
        int trigger = -1;  // a trigger it waits for: while that is unset it cannot fire
    };
    struct State {
        const AnimatorState* def;
        double length;  // seconds; an empty state lasts one
        bool loop;
        std::vector<int> curveSlots;  // slot of each curve of the clip
        bool timeless = true;   // its pose is the same at every time (no clip, or held keys only)
        bool silent = true;     // its clip has no events
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Trans> any;
        std::vector<size_t> anyUntriggered;    // those of `any` that wait for no trigger
        std::vector<std::vector<Trans>> from;  // per state
        int defaultState = -1;
        // Holds each slot once, however many states write it; cross-fades save and blend exactly
        // this list.
        std::vector<int> slots;  // every slot its states write
    };
    static inline const std::vector<Layer> kNoLayers{};
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playback {
        int state = -1;
        // Seconds since the start of the state, not wrapped at the loop end. Event and exit time
        // checks need the whole loops; only sampling wraps it.
        double time = 0;
        bool fresh = true;  // events at exactly `time` are still due
    };
    struct Run {
        Playback cur, next;
        bool fading = false;
        double fadeElapsed = 0, fadeDuration = 0;
        int holdFrame = -1;  // entered in this frame before the step: no time passes
        unsigned gen = 0;    // bumped by every state change
        // No transition can leave the current state before the state (gen) or a
        // parameter (paramStamp) changes: each one failed on a condition, a trigger
        // or the self rule, none on the exit time alone.
        bool blocked = false;
        // Or none can before the state's normalized time reaches `waitUntil`: the others
        // failed as above, these on an exit time (once through, not every loop) alone.
        bool waits = false;
        double waitUntil = 0;
        unsigned blockedGen = 0, blockedParams = 0;
        float stateSpeed = 1;   // the current state's speed and length, while `quiet`
        double stateLength = 1;
    };
    // One property of one transform, shared by all layers and states that write it. The rest value
    // is what the property held when the path was first resolved, and it is the base of every
    // pose.
    struct Slot {
        AnimationBinding binding;
        Ref<GameObject> object;
        bool resolved = false;
        bool missing = false;
        bool hasRest = false;
        Vec3 rest;
    };

    // What a controller compiles to depends on the controller alone, so every animator
    // of this thread that runs it shares one compiled copy (a troop's two animators
    // would otherwise rebuild their state machines at every deployment).
    struct Compiled {
        std::vector<Layer> layers;
        std::vector<Param> params;  // with their defaults
        std::vector<AnimationBinding> slots;
        std::vector<std::string> errors;  // said again by every animator that takes it
    };
    static std::shared_ptr<const Compiled> compiledFor(const std::shared_ptr<const AnimatorController>& c);

    std::shared_ptr<const AnimatorController> controller;
    std::shared_ptr<const Compiled> compiled;
    const std::vector<Layer>* compiledLayers = &kNoLayers;  // (read in every step)
    const std::vector<Layer>& layers() const { return *compiledLayers; }
    std::vector<Run> runs;
    std::vector<Param> params;
    std::vector<Slot> slots;
    unsigned ctrlGen = 0;
    unsigned paramStamp = 0;     // bumped by every change of a parameter's value
    unsigned triggerStamp = ~0u;  // paramStamp when `triggerSet` was counted
    bool triggerSet = false;      // some trigger is set
    int steppedFrame = -1;
    // Every layer settled in a silent state that no transition can leave before a
    // parameter changes (as `quietParams` stood): the steps until then only move the
    // clock. Whatever changes a layer's state outside the step clears it.
    bool quiet = false;
    bool quietWaits = false;    // some layer only until an exit time
    bool quietForward = false;  // no state runs backwards
    unsigned quietParams = 0;
    std::vector<Vec3> scratchS, scratchA;  // cross-fade buffers
    // The last pose: what it was computed from, and the values it left. The same
    // inputs over the same values would write those values again.
    struct PoseKey {
        int state;
        float t;
        bool operator==(const PoseKey&) const = default;
    };
    bool poseKnown = false;
    // The last pose's keys stay as they are while the clock runs forwards: every layer is
    // timeless, or past the end of a clip that does not loop.
    bool poseStable = false;
    std::vector<PoseKey> poseKeys, keyScratch;
    std::vector<Vec3> poseValues;
    std::vector<uint64_t> poseStamps;  // each transform's change stamp after the last pose
    uint64_t posedChangesAt = 0;       // the marked transforms' count then (every-frame poses)
    // A controller replaced by an event during a step stays alive here until the
    // step ends (the step still reads its states).
    int stepDepth = 0;
    std::vector<std::shared_ptr<const AnimatorController>> retired;
    std::vector<std::shared_ptr<const Compiled>> retiredCompiled;

    static int indexOf(const std::vector<Param>& params, std::string_view name) {
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == name) return int(i);
        return -1;
    }

    /// The parameter of that name and kind, or null after the error line.
    bool anyTriggerSet() {
        // The count is redone only after a parameter changed. Starting triggerStamp at the largest
        // unsigned value makes the first call count.
        if (triggerStamp != paramStamp) {
            triggerSet = false;
            for (const Param& p : params) triggerSet |= p.type == AnimatorParameterType::Trigger && p.b;
            triggerStamp = paramStamp;
        }
        return triggerSet;
    }
    void setB(Param& p, bool v) {
        // Setting the value it already has leaves the stamp alone, so layers that found no
        // transition can go on skipping their search.
        if (p.b != v) p.b = v, ++paramStamp;
    }

    Param* param(std::string_view name, AnimatorParameterType type) {
        const int i = indexOf(params, name);
        if (i >= 0 && params[size_t(i)].type == type) return &params[size_t(i)];
        Log::Error("Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }

    static Compiled build(const AnimatorController& c) {
        Compiled out;
        auto& params = out.params;
        auto slotOf = [&](const AnimationBinding& b) {
            for (size_t i = 0; i < out.slots.size(); ++i)
                if (out.slots[i] == b) return int(i);
            out.slots.push_back(b);
            return int(out.slots.size()) - 1;
        };
        for (auto& p : c.parameters()) params.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
        for (auto& l : c.layers()) {
            Layer ly;
            for (auto& s : l.states) {
                State st{&s, s.clip ? double(s.clip->length()) : 1.0, s.loop.value_or(s.clip && s.clip->loop()), {}};
                auto addSlot = [&](const AnimationBinding& b) {
                    const int k = slotOf(b);
                    if (std::find(ly.slots.begin(), ly.slots.end(), k) == ly.slots.end()) ly.slots.push_back(k);
                    return k;
                };
                if (s.clip) {
                    for (auto& curve : s.clip->curves()) {
                        st.curveSlots.push_back(addSlot(curve.binding));
                        if (curve.keys.size() > 1) st.timeless = false;
                    }
                    for (auto& proc : s.clip->procedurals()) {
                        for (auto& b : proc.drives) addSlot(b);
                        st.timeless = false;  // a pose in code may move at every time
                    }
                    st.silent = s.clip->events().empty();
                }
                ly.states.push_back(std::move(st));
            }
            auto stateIndex = [&](std::string_view name) {
                for (size_t i = 0; i < ly.states.size(); ++i)
                    if (ly.states[i].def->name == name) return int(i);
                return -1;
            };
            ly.from.resize(ly.states.size());
            ly.defaultState = stateIndex(l.defaultState);
            if (ly.defaultState < 0 && !ly.states.empty()) {
                out.errors.push_back("Animator controller '" + c.name() + "' has no state '" + l.defaultState + "'.");
                ly.defaultState = 0;
            }
            for (auto& t : l.transitions) {
                const bool any = t.from == AnimatorController::kAnyState;
                const int from = any ? -1 : stateIndex(t.from);
                const int to = stateIndex(t.to);
                if ((!any && from < 0) || to < 0) {
                    out.errors.push_back("Animator transition from '" + t.from + "' to '" + t.to + "' names no state.");
                    continue;
                }
                Trans tr{&t, to, {}, -1};
                bool ok = true;
                for (auto& cond : t.conditions) {
                    const int p = indexOf(params, cond.parameter);
                    if (p < 0) {
                        out.errors.push_back("Parameter '" + cond.parameter + "' does not exist.");
                        ok = false;
                        break;
                    }
                    tr.conds.push_back({cond.mode, p, cond.threshold});
                    if (tr.trigger < 0 && cond.mode == AnimatorConditionMode::If &&
                        params[size_t(p)].type == AnimatorParameterType::Trigger)
                        tr.trigger = p;
                }
                if (!ok) continue;
                if (any && tr.trigger < 0) ly.anyUntriggered.push_back(ly.any.size());
                (any ? ly.any : ly.from[size_t(from)]).push_back(std::move(tr));
            }
            out.layers.push_back(std::move(ly));
        }
        return out;
    }

    void compile(const std::shared_ptr<const AnimatorController>& c) {
        if (stepDepth > 0 && compiled) retiredCompiled.push_back(compiled);
        compiled = compiledFor(c);
        compiledLayers = &compiled->layers;
        for (const std::string& e : compiled->errors) Log::Error(e);
        runs.clear();
        params = compiled->params;
        slots.clear();
        slots.resize(compiled->slots.size());
        for (size_t i = 0; i < slots.size(); ++i) slots[i].binding = compiled->slots[i];
        ++paramStamp;
        poseKnown = false;
        quiet = false;
        const auto& ls = layers();
        runs.resize(ls.size());
        const int frame = Time::frameCount();
        for (size_t i = 0; i < ls.size(); ++i) {
            runs[i].cur = {ls[i].defaultState, 0, true};
            runs[i].holdFrame = frame;
        }
    }

    Transform* resolve(Transform* root, int i) {
        Slot& s = slots[size_t(i)];
        // A failed lookup is remembered, so a missing path costs no search each frame. Rebind or a
        // new controller makes it look again.
        if (s.missing) return nullptr;
        if (s.resolved) {
            if (GameObject* go = s.object.get()) return go->transform();
            s.resolved = false;  // freed: look once more, it may have been replaced
        }
        Transform* t = s.binding.path.empty() ? root : root->Find(s.binding.path);
        if (!t) {
            s.missing = true;
            return nullptr;
        }
        s.object = t->gameObject();
        s.resolved = true;
        // Taken once, before the pose writes this slot. If the object is freed and another is
        // found at the same path, the first object's rest value stays in use.
        if (!s.hasRest) {
            s.rest = readValue(t, s.binding.property);
            s.hasRest = true;
        }
        return t;
    }

    void restoreRest() {
        poseKnown = false;
        for (auto& s : slots)
            if (s.resolved && s.hasRest)
                if (GameObject* go = s.object.get()) writeValue(go->transform(), s.binding.property, s.rest);
    }

    // Zero length counts as finished, which avoids a division by zero and lets exit times up to 1
    // pass at once.
    double normalized(const State& st, double time) const { return st.length > 0 ? time / st.length : 1.0; }

    bool holds(const Cond& c) const {
        const Param& p = params[size_t(c.param)];
        // Every kind is compared as a number, with bools and triggers as 1 or 0, so If on a float
        // or int means nonzero. Equals is exact, with no tolerance.
        const double v = p.type == AnimatorParameterType::Float ? double(p.f)
                         : p.type == AnimatorParameterType::Int ? double(p.i)
                                                                 : (p.b ? 1.0 : 0.0);
        switch (c.mode) {
            case AnimatorConditionMode::If: return v != 0;
            case AnimatorConditionMode::IfNot: return v == 0;
            case AnimatorConditionMode::Greater: return v > c.threshold;
            case AnimatorConditionMode::Less: return v < c.threshold;
            case AnimatorConditionMode::Equals: return v == c.threshold;
            case AnimatorConditionMode::NotEqual: return v != c.threshold;
        }
        return false;
    }

    static bool exitReached(const AnimatorTransition& t, double prevN, double curN, bool fresh, bool loop) {
        if (!t.hasExitTime) return true;
        const double e = t.exitTime;
        // Without looping, or from 1 upwards, the exit time is a threshold: once passed it stays
        // passed, even if the conditions come true much later. Below 1 in a looping state it is a
        // moment that comes round once per loop and must fall inside this step.
        if (!loop || e >= 1) return curN + kSlack >= e;
        // The first pass of e (+ whole loops) after prevN.
        double k = std::max(0.0, std::ceil(prevN - e - kSlack));
        // Exit time 0.25 with a step from 1.2 to 1.3 gives k = 1, and 1.25 is inside. If the step
        // before ended on 1.25, that pass is used up and the next is 2.25; a fresh state may still
        // use the exact start.
        if (!fresh && e + k <= prevN + kSlack) k += 1;
        return e + k <= curN + kSlack;
    }
};

Animator::Animator() : impl_(std::make_unique<Impl>()) {}
Animator::~Animator() = default;

std::shared_ptr<const Animator::Impl::Compiled> Animator::Impl::compiledFor(
    const std::shared_ptr<const AnimatorController>& c) {
    // By the controller's address, checked against a weak hold: a controller freed and
    // another made at the same address is compiled anew. (Controllers do not change
    // once animators run them.)
    struct Entry {
        std::weak_ptr<const AnimatorController> controller;
        std::shared_ptr<const Compiled> compiled;
    };
    static thread_local std::unordered_map<const AnimatorController*, Entry> cache;
    Entry& e = cache[c.get()];
    // (The same owner as a live controller is that controller; no count is touched.)
    if (e.compiled && !e.controller.owner_before(c) && !c.owner_before(e.controller)) return e.compiled;
    if (cache.size() > 256)  // forget the controllers that are gone
        std::erase_if(cache, [&](const auto& kv) { return kv.first != c.get() && kv.second.controller.expired(); });
    Entry& fresh = cache[c.get()];
    fresh.controller = c;
    fresh.compiled = std::make_shared<const Compiled>(build(*c));
    return fresh.compiled;
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    impl_->restoreRest();
    if (impl_->stepDepth > 0 && impl_->controller) impl_->retired.push_back(std::move(impl_->controller));
    impl_->controller = std::move(controller);
    ++impl_->ctrlGen;
    if (impl_->controller) {
        impl_->compile(impl_->controller);
    } else {
        // A running step must see the change and keep what it still reads.
        const unsigned gen = impl_->ctrlGen;
        const int depth = impl_->stepDepth;
        auto retired = std::move(impl_->retired);
        *impl_ = Impl{};
        impl_->ctrlGen = gen;
        impl_->stepDepth = depth;
        impl_->retired = std::move(retired);
    }
}

const std::shared_ptr<const AnimatorController>& Animator::runtimeAnimatorController() const {
    return impl_->controller;
}

bool Animator::ResetAsBuilt(const Component& built) {
    if (typeid(*this) != typeid(Animator)) return false;
    const auto& b = static_cast<const Animator&>(built);
    speed = b.speed;
    unscaledTime = b.unscaledTime;
    poseOnlyWhenDrawn = b.poseOnlyWhenDrawn;
    // As a new one given the twin's controller, now: every layer enters its default
    // state in this frame (the compiled controller is shared, so this is cheap).
    if (b.impl_->steppedFrame != -1) return false;  // the twin is never stepped
    impl_ = std::make_unique<Impl>();
    if (b.impl_->controller) setRuntimeAnimatorController(b.impl_->controller);
    return true;
}

void Animator::OnEnable() {
    if (Scene* s = scene()) s->GetSystem<AnimatorSystem>().Register(this);
}

void Animator::OnDisable() {
    // FindSystem may give null, and then there is no registration to undo.
    if (Scene* s = scene())
        if (auto* sys = s->FindSystem<AnimatorSystem>()) sys->Unregister(this);
}

float Animator::frameDelta() const { return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(); }

// ---- parameters --------------------------------------------------------------------------------

void Animator::SetTrigger(std::string_view name) {
    // It stays set until a transition that tests it begins or ResetTrigger clears it, across as
    // many frames as that takes. An unknown name, or one of another kind, logs an error and
    // changes nothing.
    if (auto* p = impl_->param(name, AnimatorParameterType::Trigger)) impl_->setB(*p, true);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = impl_->param(name, AnimatorParameterType::Trigger)) impl_->setB(*p, false);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = impl_->param(name, AnimatorParameterType::Bool)) impl_->setB(*p, value);
}

bool Animator::GetBool(std::string_view name) const {
    auto* p = impl_->param(name, AnimatorParameterType::Bool);
    return p && p->b;
}

void Animator::SetFloat(std::string_view name, float value) {
    // A bitwise test, so setting NaN again and again does not bump the stamp each time.
    if (auto* p = impl_->param(name, AnimatorParameterType::Float))
        if (std::memcmp(&p->f, &value, sizeof value) != 0) p->f = value, ++impl_->paramStamp;
}

float Animator::GetFloat(std::string_view name) const {
    auto* p = impl_->param(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = impl_->param(name, AnimatorParameterType::Int))
        if (p->i != value) p->i = value, ++impl_->paramStamp;
}

int Animator::GetInteger(std::string_view name) const {
    auto* p = impl_->param(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

// ---- states ---------------------------------------------------------------------------------------

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Impl& m = *impl_;
    for (size_t l = 0; l < m.layers().size(); ++l) {
        if (layer >= 0 && size_t(layer) != l) continue;
        auto& states = m.layers()[l].states;
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].def->name != state) continue;
            Impl::Run& r = m.runs[l];
            r.fading = false;
            r.cur = {int(i), double(std::max(0.0f, normalizedTime)) * states[i].length, true};
            r.holdFrame = Time::frameCount();
            ++r.gen;
            m.quiet = false;
            return;
        }
    }
    Log::Error("Animator state '" + std::string(state) + "' could not be found.");
}

bool Animator::HasState(std::string_view state, int layer) const {
    for (size_t l = 0; l < impl_->layers().size(); ++l) {
        if (layer >= 0 && size_t(layer) != l) continue;
        for (auto& s : impl_->layers()[l].states)
            if (s.def->name == state) return true;
    }
    return false;
}

int Animator::layerCount() const { return int(impl_->layers().size()); }

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < impl_->runs.size() && impl_->runs[size_t(layer)].fading;
}

namespace {
template <typename Impl, typename Playback>
Animator::StateInfo infoOf(const Impl& m, size_t layer, const Playback& pb) {
    Animator::StateInfo info;
    if (pb.state < 0) return info;
    const auto& st = m.layers()[layer].states[size_t(pb.state)];
    info.name = st.def->name;
    info.tag = st.def->tag;
    info.length = float(st.length);
    info.loop = st.loop;
    info.normalizedTime = float(m.normalized(st, pb.time));
    return info;
}
}  // namespace

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= impl_->runs.size()) return {};
    // During a cross-fade this is still the state being left.
    return infoOf(*impl_, size_t(layer), impl_->runs[size_t(layer)].cur);
}

Animator::StateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    return infoOf(*impl_, size_t(layer), impl_->runs[size_t(layer)].next);
}

void Animator::Rebind() {
    impl_->restoreRest();  // (forgets the last pose)
    for (auto& s : impl_->slots) {
        AnimationBinding b = std::move(s.binding);
        s = Impl::Slot{};
        s.binding = std::move(b);
    }
}

// ---- stepping ---------------------------------------------------------------------------------------

void Animator::stepFrame() {
    const int frame = Time::frameCount();
    if (impl_->steppedFrame == frame) return;
    // Marked before stepping, so an event handler that gets here again in the same frame does not
    // step twice.
    impl_->steppedFrame = frame;
    const Scene* s = scene();
    // When the pose is not wanted, time, events and transitions still run, so game logic does not
    // depend on drawing.
    step(frameDelta(), !poseOnlyWhenDrawn || !s || s->drawing());
}

namespace {

// Calls `name` on every component of `go` that has it, like a broadcast by name.
void sendEvent(GameObject* go, const std::string& name) {
    // Gathered before the first call, so a handler that adds components does not disturb the loop
    // over them.
    std::vector<Component*> receivers;
    for (auto& c : go->components())
        if (c->HasMethod(name)) receivers.push_back(c.get());
    if (receivers.empty()) {
        Log::Error("Animation event '" + name + "' on '" + go->name() + "' has no receiver.");
        return;
    }
    for (Component* c : receivers) c->CallMethod(name);
}

}  // namespace

// Not tied to the once per frame guard, and it writes the pose whatever poseOnlyWhenDrawn says. A
// state entered in this same frame still gains no time.
void Animator::Step(float dt) { step(dt, true); }

void Animator::step(float dt, bool pose) {
    Impl& m = *impl_;
    if (!m.controller) return;
    // Most steps of a model nobody draws only move the clock: every layer settled in a
    // state without events that no transition can leave before a parameter changes.
    if (!m.quiet || m.quietParams != m.paramStamp) {
        const std::vector<Impl::Layer>& layers = m.layers();
        const size_t n = layers.size();
        const unsigned params = m.paramStamp;
        bool quiet = true, waits = false, forward = true;
        for (size_t l = 0; l < n && quiet; ++l) {
            Impl::Run& r = m.runs[l];
            if (r.cur.state < 0) continue;
            const Impl::State& st = layers[l].states[size_t(r.cur.state)];
            quiet = !r.fading && (r.blocked || r.waits) && r.blockedGen == r.gen && r.blockedParams == params &&
                    st.silent;
            waits |= r.waits;
            r.stateSpeed = st.def->speed;
            r.stateLength = st.length;
            forward &= r.stateSpeed >= 0;
        }
        m.quiet = quiet;
        m.quietWaits = waits;
        m.quietForward = forward;
        m.quietParams = params;
    }
    const int frame = Time::frameCount();
    const double frameStep = double(dt) * double(speed);
    bool quiet = m.quiet;
    if (quiet && m.quietWaits)  // (the same normalized time as the full step takes)
        for (const Impl::Run& r : m.runs)
            if (r.cur.state >= 0 && r.waits) {
                const double t = r.cur.time + (r.holdFrame == frame ? 0.0 : frameStep) * r.stateSpeed;
                if ((r.stateLength > 0 ? t / r.stateLength : 1.0) + kSlack >= r.waitUntil) quiet = false;
            }
    if (quiet) {
        for (Impl::Run& r : m.runs) {
            if (r.cur.state < 0) continue;
            const double d = r.holdFrame == frame ? 0.0 : frameStep;
            r.cur.time += d * r.stateSpeed;
            r.cur.fresh = false;
        }
        if (!pose) return;
        // Posed every frame and none of the marked transforms changed since: the last
        // pose holds while its keys do.
        if (m.poseStable && m.poseKnown && m.quietForward && frameStep >= 0 && !poseOnlyWhenDrawn &&
            m.posedChangesAt == Transform::posedChanges())
            return;
        if (isActiveAndEnabled() && !gameObject()->destroyPending()) posePass();
        return;
    }
    m.quiet = false;  // (a layer reaches its exit time: the full step may change it)
    // A cross-fade of a one-layer machine between two silent states that no transition
    // can cut short (no trigger set, and none that waits for no trigger) only moves the
    // clocks and the fade.
    if (m.runs.size() == 1 && m.runs[0].fading) {
        Impl::Run& r = m.runs[0];
        const Impl::Layer& ly = m.layers()[0];
        const Impl::State& cs = ly.states[size_t(r.cur.state)];
        const Impl::State& ns = ly.states[size_t(r.next.state)];
        if (cs.silent && ns.silent && (ly.any.empty() || (ly.anyUntriggered.empty() && !m.anyTriggerSet()))) {
            const double d = r.holdFrame == frame ? 0.0 : frameStep;
            r.cur.time += d * cs.def->speed;
            r.cur.fresh = false;
            r.next.time += d * ns.def->speed;
            r.next.fresh = false;
            r.fadeElapsed += d;
            if (r.fadeElapsed + kSlack >= r.fadeDuration) {
                r.cur = r.next;
                r.fading = false;
            }
            r.blocked = r.waits = false;
            r.blockedGen = r.gen;
            r.blockedParams = m.paramStamp;
            if (pose && isActiveAndEnabled() && !gameObject()->destroyPending()) posePass();
            return;
        }
    }
    fullStep(dt, pose);
}

// (Apart from the short ways above, so that they keep a short call.)
void Animator::fullStep(float dt, bool pose) {
    Impl& m = *impl_;
    const int frame = Time::frameCount();
    struct Depth {
        Animator* a;
        explicit Depth(Animator* an) : a(an) { ++a->impl_->stepDepth; }
        ~Depth() {
            if (--a->impl_->stepDepth == 0) a->impl_->retired.clear(), a->impl_->retiredCompiled.clear();
        }
    } depth(this);
    const unsigned ctrlGen = m.ctrlGen;
    GameObject* go = gameObject();

    auto stillHere = [&] { return m.ctrlGen == ctrlGen && isActiveAndEnabled() && !go->destroyPending(); };

    // Fires the events of `stateIdx` between clip times from and to; false when an
    // event changed the layer's state or stopped this animator.
    auto fire = [&](size_t l, int stateIdx, double from, double to, bool inclusive) -> bool {
        const Impl::State& st = m.layers()[l].states[size_t(stateIdx)];
        const AnimationClip* clip = st.def->clip.get();
        if (!clip || clip->events().empty() || to < from) return true;
        const unsigned gen = m.runs[l].gen;
        const double len = st.length;
        auto due = [&](double at) { return (inclusive ? at + kSlack >= from : at > from + kSlack) && at <= to + kSlack; };
        auto send = [&](const AnimationEvent& ev) {
            sendEvent(go, ev.functionName);
            return stillHere() && m.runs[l].gen == gen;
        };
        if (!st.loop || len <= 0) {
            for (auto& ev : clip->events())
                if (ev.time <= len + kSlack && due(ev.time) && !send(ev)) return false;
            return true;
        }
        double k0 = std::floor((from + kSlack) / len);
        const double k1 = std::floor((to + kSlack) / len);
        k0 = std::max(k0, k1 - kMaxLoopsPerStep);
        for (double k = k0; k <= k1; k += 1)
            for (auto& ev : clip->events())
                if (ev.time < len + kSlack && due(k * len + ev.time) && !send(ev)) return false;
        return true;
    };

    auto advance = [&](size_t l, bool next, double d) -> bool {
        Impl::Playback& pb = next ? m.runs[l].next : m.runs[l].cur;
        const double from = pb.time;
        const bool inclusive = pb.fresh;
        pb.time += d;
        pb.fresh = false;
        return fire(l, pb.state, from, pb.time, inclusive);
    };

    auto begin = [&](size_t l, const Impl::Trans& t) -> bool {
        Impl::Run& r = m.runs[l];
        for (auto& c : t.conds)
            if (m.params[size_t(c.param)].type == AnimatorParameterType::Trigger) m.setB(m.params[size_t(c.param)], false);
        if (r.fading) {
            r.cur = r.next;
            r.fading = false;
        }
        const Impl::State& ds = m.layers()[l].states[size_t(t.to)];
        const Impl::Playback np{t.to, double(t.def->offset) * ds.length, true};
        ++r.gen;
        if (t.def->duration <= 0) {
            r.cur = np;
            return advance(l, false, 0);
        }
        r.next = np;
        r.fading = true;
        r.fadeElapsed = 0;
        r.fadeDuration = t.def->duration;
        return advance(l, true, 0);
    };

    for (size_t l = 0; l < m.layers().size(); ++l) {
        Impl::Run& r = m.runs[l];
        if (r.cur.state < 0) continue;
        const double d = r.holdFrame == frame ? 0.0 : double(dt) * double(speed);
        const Impl::State& cs = m.layers()[l].states[size_t(r.cur.state)];
        const double prevN = m.normalized(cs, r.cur.time);
        const bool wasFresh = r.cur.fresh;
        const unsigned gen = r.gen;
        if (!advance(l, false, d * cs.def->speed)) {
            if (!stillHere()) return;
            continue;
        }
        const double curN = m.normalized(cs, r.cur.time);
        bool fadeEnded = false;
        if (r.fading) {
            const Impl::State& ns = m.layers()[l].states[size_t(r.next.state)];
            if (!advance(l, true, d * ns.def->speed)) {
                if (!stillHere()) return;
                continue;
            }
            r.fadeElapsed += d;
            if (r.fadeElapsed + kSlack >= r.fadeDuration) {
                r.cur = r.next;
                r.fading = false;
                fadeEnded = true;
            }
        }
        if (r.gen != gen) continue;

        // A layer whose transitions all failed on what only a new state or a new
        // parameter value changes skips the search until one of those changes.
        const bool settled = !r.fading && !fadeEnded;
        if (settled && r.blocked && r.blockedGen == r.gen && r.blockedParams == m.paramStamp) continue;
        const Impl::Trans* chosen = nullptr;
        bool waitsForTime = false;  // some transition failed on its exit time alone
        bool waitsEveryLoop = false;
        double waitUntil = std::numeric_limits<double>::infinity();
        auto take = [&](const Impl::Trans& t) {
            for (auto& c : t.conds)
                if (!m.holds(c)) return false;
            if (Impl::exitReached(*t.def, prevN, curN, wasFresh, cs.loop)) return true;
            waitsForTime = true;
            if (cs.loop && t.def->exitTime < 1)
                waitsEveryLoop = true;
            else
                waitUntil = std::min(waitUntil, double(t.def->exitTime));
            return false;
        };
        // Most steps no trigger is waiting: then only the transitions that wait for
        // none can fire, in the same order.
        auto tryAny = [&](const Impl::Trans& t) {
            if (t.trigger >= 0 && !m.params[size_t(t.trigger)].b) return false;
            const bool self = t.to == r.cur.state || (r.fading && t.to == r.next.state);
            if (self && !t.def->canTransitionToSelf) return false;
            return take(t);
        };
        const Impl::Layer& ly = m.layers()[l];
        if (m.anyTriggerSet()) {  // (an event of this step may have set one)
            for (auto& t : ly.any)
                if (tryAny(t)) {
                    chosen = &t;
                    break;
                }
        } else {
            for (size_t i : ly.anyUntriggered)
                if (tryAny(ly.any[i])) {
                    chosen = &ly.any[i];
                    break;
                }
        }
        if (!chosen && settled)
            for (auto& t : m.layers()[l].from[size_t(r.cur.state)])
                if ((t.trigger < 0 || m.params[size_t(t.trigger)].b) && take(t)) {
                    chosen = &t;
                    break;
                }
        r.blocked = settled && !chosen && !waitsForTime;
        r.waits = settled && !chosen && waitsForTime && !waitsEveryLoop;
        r.waitUntil = waitUntil;
        r.blockedGen = r.gen;
        r.blockedParams = m.paramStamp;
        if (chosen && !begin(l, *chosen) && !stillHere()) return;
    }
    if (!stillHere() || !pose) return;
    posePass();
}

void Animator::posePass() {
    Impl& m = *impl_;
    // Pose: untouched values back to rest, then each layer over the one below.
    Transform* root = transform();
    // The same states at the same clip times (or timeless) over the values the last
    // pose left: the pose would write them again (procedural poses depend on the clip
    // time alone). Not with cross-fades.
    auto clipTime = [&](size_t l, const Impl::Playback& pb) {
        const Impl::State& st = m.layers()[l].states[size_t(pb.state)];
        const AnimationClip* clip = st.def->clip.get();
        if (!clip || st.timeless) return 0.0f;
        const double len = clip->length();
        return len <= 0 ? 0.0f : float(st.loop ? positiveMod(pb.time, len) : std::clamp(pb.time, 0.0, len));
    };
    // Whether keys taken now stay the same while the clock runs forwards.
    auto keysHold = [&] {
        for (size_t l = 0; l < m.layers().size(); ++l) {
            const Impl::Run& r = m.runs[l];
            if (r.cur.state < 0) continue;
            const Impl::State& st = m.layers()[l].states[size_t(r.cur.state)];
            const AnimationClip* clip = st.def->clip.get();
            if (!clip || st.timeless) continue;
            if (st.loop || r.cur.time < clip->length()) return false;
        }
        return true;
    };
    // Most poses of an idle model are the last one again: the keys compared in place,
    // then each transform's stamp (a slot already found is read without a lookup).
    if (m.poseKnown && m.poseKeys.size() == m.layers().size()) {
        // Posed every frame, with none of the marked transforms changed since: only the
        // keys can tell.
        const bool untouched = !poseOnlyWhenDrawn && m.posedChangesAt == Transform::posedChanges();
        bool same = true;
        for (size_t l = 0; l < m.layers().size() && same; ++l) {
            const Impl::Run& r = m.runs[l];
            if (r.cur.state < 0) {
                same = m.poseKeys[l] == Impl::PoseKey{-1, 0};
                continue;
            }
            same = !r.fading && m.poseKeys[l] == Impl::PoseKey{r.cur.state, clipTime(l, r.cur)};
        }
        for (size_t i = 0; i < m.slots.size() && same && !untouched; ++i) {
            Impl::Slot& slot = m.slots[i];
            GameObject* go = slot.resolved ? slot.object.get() : nullptr;
            if (Transform* t = go ? go->transform() : m.resolve(root, int(i))) {
                same = t->version() == m.poseStamps[i] ||
                       sameBits(readValue(t, slot.binding.property), m.poseValues[i]);
                if (!poseOnlyWhenDrawn) t->markPosed();  // (it may have been found anew)
            }
        }
        if (same) {
            if (!poseOnlyWhenDrawn) m.posedChangesAt = Transform::posedChanges();
            m.poseStable = keysHold();
            return;
        }
    }
    m.poseStable = false;
    bool memo = true;
    m.keyScratch.clear();
    for (size_t l = 0; l < m.layers().size() && memo; ++l) {
        const Impl::Run& r = m.runs[l];
        if (r.cur.state < 0) {
            m.keyScratch.push_back({-1, 0});
            continue;
        }
        memo = !r.fading;
        m.keyScratch.push_back({r.cur.state, clipTime(l, r.cur)});
    }
    for (size_t i = 0; i < m.slots.size(); ++i)
        if (Transform* t = m.resolve(root, int(i))) writeValue(t, m.slots[i].binding.property, m.slots[i].rest);

    auto sample = [&](size_t l, const Impl::Playback& pb) {
        const Impl::State& st = m.layers()[l].states[size_t(pb.state)];
        const AnimationClip* clip = st.def->clip.get();
        if (!clip) return;
        const double len = clip->length();
        const float t = len <= 0 ? 0.0f : float(st.loop ? positiveMod(pb.time, len) : std::clamp(pb.time, 0.0, len));
        const auto& curves = clip->curves();
        for (size_t i = 0; i < curves.size(); ++i)
            if (Transform* tr = m.resolve(root, st.curveSlots[i]))
                writeValue(tr, curves[i].binding.property, curves[i].Evaluate(t));
        for (auto& proc : clip->procedurals())
            if (proc.pose) proc.pose(root, t);
    };
    auto capture = [&](const std::vector<int>& slots, std::vector<Vec3>& out) {
        out.resize(slots.size());
        for (size_t i = 0; i < slots.size(); ++i)
            if (Transform* t = m.resolve(root, slots[i])) out[i] = readValue(t, m.slots[size_t(slots[i])].binding.property);
    };
    auto put = [&](const std::vector<int>& slots, const std::vector<Vec3>& values) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (Transform* t = m.resolve(root, slots[i])) writeValue(t, m.slots[size_t(slots[i])].binding.property, values[i]);
    };

    for (size_t l = 0; l < m.layers().size(); ++l) {
        const Impl::Run& r = m.runs[l];
        if (r.cur.state < 0) continue;
        if (!r.fading) {
            sample(l, r.cur);
            continue;
        }
        const auto& slots = m.layers()[l].slots;
        capture(slots, m.scratchS);
        sample(l, r.cur);
        capture(slots, m.scratchA);
        put(slots, m.scratchS);
        sample(l, r.next);
        const float w = float(std::clamp(r.fadeElapsed / r.fadeDuration, 0.0, 1.0));
        for (size_t i = 0; i < slots.size(); ++i)
            if (Transform* t = m.resolve(root, slots[i])) {
                const AnimatedProperty p = m.slots[size_t(slots[i])].binding.property;
                writeValue(t, p, blendValue(p, m.scratchA[i], readValue(t, p), w));
            }
    }
    m.poseKnown = memo;
    if (!memo) return;
    m.poseStable = keysHold();
    m.poseKeys.swap(m.keyScratch);
    m.poseValues.resize(m.slots.size());
    m.poseStamps.assign(m.slots.size(), 0);
    for (size_t i = 0; i < m.slots.size(); ++i)
        if (Transform* t = m.resolve(root, int(i))) {
            m.poseValues[i] = readValue(t, m.slots[i].binding.property);
            m.poseStamps[i] = t->version();
            if (!poseOnlyWhenDrawn) t->markPosed();
        }
    if (!poseOnlyWhenDrawn) m.posedChangesAt = Transform::posedChanges();
}

}  // namespace tp
