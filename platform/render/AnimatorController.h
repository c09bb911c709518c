#pragma once
// The authored state machine an Animator runs: parameters, layers of states, and
// the transitions between them.
//
// Built in code by content, then shared by every Animator that uses it (hold it by
// `std::shared_ptr<const AnimatorController>`); do not change it once animators run
// it. Layer 0 exists from the start; later layers play on top of earlier ones and
// win where both animate the same value. A layer's first state is its default
// unless `SetDefaultState` says otherwise. References returned by the Add functions
// stay valid while the controller lives, so a transition can be built in steps:
//   ctrl.AddTransition(AnimatorController::kAnyState, "Run").If("Run").Duration(0.1f);
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/AnimationClip.h"

namespace tp {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If / IfNot test a trigger or bool (a number: whether it is non-zero); Greater,
/// Less, Equals and NotEqual compare a float or int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state one second long
    float speed = 1;
    std::optional<bool> loop;  // unset: the clip's own setting
    std::string tag;
};

/// A way out of a state (or of any state) taken when every condition holds and,
/// with `hasExitTime`, when the state's normalised time reaches `exitTime` (for a
/// looping state with an exit time below 1: each time a loop passes it).
/// `duration` seconds of cross-fade (0: a cut); the new state starts at `offset`
/// (normalised). The triggers it tests are used up when it is taken.
struct AnimatorTransition {
    std::string from;  // a state name, or AnimatorController::kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    /// For any-state transitions: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;

    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Duration(float seconds);
    AnimatorTransition& Offset(float normalizedTime);
    AnimatorTransition& CanTransitionToSelf(bool can);
};

struct AnimatorLayer {
    std::string name;
    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;  // tried in this order, any-state ones first
    std::string defaultState;
};

class AnimatorController {
public:
    static constexpr const char* kAnyState = "Any State";

    explicit AnimatorController(std::string name = "Controller");

    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);

    /// A new layer on top of the others; returns its index.
    int AddLayer(std::string name);
    AnimatorState& AddState(AnimatorState state, int layer = 0);
    /// Shorthand: a state named `name` playing `clip`.
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to, int layer = 0);
    void SetDefaultState(std::string name, int layer = 0);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorLayer>& layers() const { return layers_; }
    /// The parameter with this name, or null.
    const AnimatorParameter* FindParameter(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_;
};

}  // namespace tp
