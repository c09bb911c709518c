#pragma once
// Plays an AnimatorController on its object: parameters, states, transitions,
// clips that pose the transforms below it, and clip events.
//
// Stepped once per frame by the scene's AnimatorSystem, after the tweens (so where
// both move the same value, the animator wins), by the scaled frame time (or the
// real one with `unscaledTime`) times `speed`. A disabled animator, or one on an
// inactive object, is not stepped: its pose and state stay as they are. A state
// entered during a frame, before the animator's step, counts its time from that
// frame. Every value some clip of the controller animates is put back to the
// value it had when first animated whenever the playing states leave it alone.
// Events fire in time order, every loop, also when a frame jumps over several;
// they call methods by name on this object's components (a "no receiver" error
// line when none has it). Parameters are set at once; triggers stay set until a
// transition uses them (or ResetTrigger). A parameter that the controller lacks
// gives the error line "Parameter 'X' does not exist." and nothing else.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/AnimatorController.h"
#include "platform/runtime/Component.h"

namespace tp {

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    /// Replaces the controller; every layer restarts in its default state and the
    /// parameters take their defaults.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const;

    /// Playback speed of every state (0 holds the pose).
    float speed = 1;
    /// Whether it runs on real time, through a time scale of 0.
    bool unscaledTime = false;
    /// Whether its pose is only looked at, never read by game rules or pointer hits
    /// (a model's limbs): then a frame that is not drawn advances the state, events
    /// and triggers but skips the pose, which the next drawn frame computes afresh.
    bool poseOnlyWhenDrawn = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Jumps to `state` (cutting any cross-fade) at `normalizedTime`; `layer` -1
    /// takes the first layer that has the state. Events at the start time fire.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

    struct StateInfo {
        std::string_view name;  // empty when nothing plays
        std::string_view tag;
        /// Time in the state over its length; keeps growing (2.25: a quarter into
        /// the third loop, or past the end of a clip that does not loop).
        float normalizedTime = 0;
        float length = 0;
        bool loop = false;
    };
    /// The state playing; during a cross-fade, the one being left.
    StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// The state a cross-fade leads to (empty name when none).
    StateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    std::string_view GetCurrentStateName(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).name; }
    float GetCurrentNormalizedTime(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    bool IsInTransition(int layer = 0) const;
    /// Whether the controller has this state (in `layer`, or in any with -1).
    bool HasState(std::string_view state, int layer = -1) const;
    int layerCount() const;

    /// Puts every animated value back to its first value and finds the animated
    /// transforms anew (after children were added, renamed or removed).
    void Rebind();

    /// Advances by `dt` seconds of animation time (before `speed`) and poses the
    /// transforms. The AnimatorSystem calls it with the frame time.
    void Step(float dt);
    /// The frame time this animator runs on (scaled or real).
    float frameDelta() const;

    void OnEnable() override;
    void OnDisable() override;
    /// The settings and controller of `built`, every layer in its default state and
    /// the parameters at their defaults (nothing bound yet), as a new one.
    bool ResetAsBuilt(const Component& built) override;

private:
    friend class AnimatorSystem;
    void stepFrame();  // once per frame at most, with frameDelta()
    // Advances state, events and triggers; poses the transforms only when `pose`.
    void step(float dt, bool pose);
    void fullStep(float dt, bool pose);  // the search for a transition, events and all
    void posePass();  // the pose of the states as they stand
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tp
