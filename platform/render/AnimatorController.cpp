/*
 * Fills in the state machine data that animators later read: it only records parameters, states
 * and transitions and evaluates nothing. Transition setters return the transition itself, so calls
 * chain; parameter adders likewise return the controller. States and transitions go into the layer
 * picked by index, and a bad index, negative ones included, throws std::out_of_range. Names are
 * stored unchecked, so a transition may be added before the states it links.
 */
#include "platform/render/AnimatorController.h"

#include <algorithm>

namespace tp {

// ---- transitions -------------------------------------------------------------------------

AnimatorTransition& AnimatorTransition::If(std::string p) {
    // Conditions accumulate, so If("A").Less("B", 3) stores two that must both hold; a repeated
    // call adds another rather than replacing the first.
    conditions.push_back({AnimatorConditionMode::If, std::move(p), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string p) {
    conditions.push_back({AnimatorConditionMode::IfNot, std::move(p), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string p, float threshold) {
    conditions.push_back({AnimatorConditionMode::Greater, std::move(p), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string p, float threshold) {
    conditions.push_back({AnimatorConditionMode::Less, std::move(p), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Equals(std::string p, int value) {
    // The threshold is a float, so integers beyond 16777216 may be rounded: 16777217 is stored as
    // 16777216.
    conditions.push_back({AnimatorConditionMode::Equals, std::move(p), float(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string p, int value) {
    conditions.push_back({AnimatorConditionMode::NotEqual, std::move(p), float(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    // Negative times become 0, but there is no upper limit: 2.5 stays 2.5, halfway through the
    // third loop.
    exitTime = std::max(0.0f, normalizedTime);
    return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = std::max(0.0f, seconds);
    return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    offset = std::max(0.0f, normalizedTime);
    return *this;
}
AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool can) {
    canTransitionToSelf = can;
    return *this;
}

// ---- controller ----------------------------------------------------------------------------

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    // Layer 0 must exist at once because the adders use it when no layer is given.
    layers_.push_back({"Base Layer", {}, {}, {}});
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

int AnimatorController::AddLayer(std::string name) {
    layers_.push_back({std::move(name), {}, {}, {}});
    // The new layer is last, so the first call returns 1, after the base layer.
    return int(layers_.size()) - 1;
}

AnimatorState& AnimatorController::AddState(AnimatorState state, int layer) {
    AnimatorLayer& l = layers_.at(size_t(layer));
    // The name is read here, before the state is moved from below. A default already set, even
    // before any state was added, is kept.
    if (l.defaultState.empty()) l.defaultState = state.name;
    l.states.push_back(std::move(state));
    // The deque keeps this reference valid as more states are appended; a vector could move them.
    return l.states.back();
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    return AddState(std::move(s), layer);
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    AnimatorLayer& l = layers_.at(size_t(layer));
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

void AnimatorController::SetDefaultState(std::string name, int layer) {
    layers_.at(size_t(layer)).defaultState = std::move(name);
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    // The first match wins, so a later duplicate name is never found. The returned pointer leads
    // into a vector, and adding another parameter may invalidate it.
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace tp
