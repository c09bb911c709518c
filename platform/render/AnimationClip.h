#pragma once
// An authored animation: keyframe curves on transforms under the animated object,
// procedural poses written in code, and timed events.
//
// Built once by content and shared by every Animator that plays it (hold it by
// `std::shared_ptr<const AnimationClip>`); read-only while animators use it. Paths
// name transforms below the animator's object ("" is the object itself,
// "Body/Head" a grandchild). Times are seconds of clip time.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

class Transform;

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

/// Linear: straight between keys. Smooth: eases through each key (flat at the ends).
enum class KeyInterpolation { Linear, Smooth };

struct Keyframe {
    float time = 0;
    Vec3 value;
};

/// One animated value: a transform path and one of its properties.
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    bool operator==(const AnimationBinding&) const = default;
};

struct AnimationCurve {
    AnimationBinding binding;
    std::vector<Keyframe> keys;  // sorted by time
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    /// The value at clip time `t` (held before the first key and after the last).
    Vec3 Evaluate(float t) const;
};

/// A pose computed in code from the clip time `t` (seconds, already wrapped for
/// looping clips). It writes absolute local values under `root`, and depends on `t`
/// alone: an animator may skip a pose at the time it last posed when the transforms
/// it drives still hold what that pose left.
using ProceduralPose = std::function<void(Transform* root, float t)>;

struct ProceduralCurve {
    ProceduralPose pose;
    /// What it writes, so that states without this pose put those values back and
    /// cross-fades blend them; values not listed are simply left as written.
    std::vector<AnimationBinding> drives;
};

/// At clip time `time`, calls the method `functionName` on the components of the
/// animator's object (see Component::RegisterMethod).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

class AnimationClip {
public:
    /// A clip of `length` seconds; `loop` is the default of states that play it.
    explicit AnimationClip(std::string name, float length = 1, bool loop = false);

    /// Adds a curve; keys are sorted by time.
    AnimationClip& AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                            KeyInterpolation interpolation = KeyInterpolation::Linear);
    AnimationClip& AddProcedural(ProceduralPose pose, std::vector<AnimationBinding> drives = {});
    /// Adds an event; events stay in time order (equal times keep insertion order).
    AnimationClip& AddEvent(float time, std::string functionName);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<ProceduralCurve>& procedurals() const { return procedurals_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationCurve> curves_;
    std::vector<ProceduralCurve> procedurals_;
    std::vector<AnimationEvent> events_;
};

}  // namespace tp
