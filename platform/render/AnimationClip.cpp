/*
 * Evaluates keyframe curves and assembles clips from curves, procedural poses and events. The Add
 * methods return the clip so that calls can be chained, and they put keys and events in time order
 * as they come in. Evaluate depends on that order for its binary search.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace tp {

Vec3 AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    // Past the early returns t lies strictly inside the key range, so both neighbours exist. Where
    // two inner keys share a time, the later one applies from that time on, which makes a step.
    const size_t i = size_t(it - keys.begin());
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (t - a.time) / span;
    if (interpolation == KeyInterpolation::Linear) return Lerp(a.value, b.value, u);

    // Cubic Hermite with Catmull-Rom slopes over uneven key spacing; the first and
    // last keys are flat so a pose settles into its ends.
    auto slope = [&](size_t k) -> Vec3 {
        if (k == 0 || k + 1 >= keys.size()) return {};
        const float dt = keys[k + 1].time - keys[k - 1].time;
        return dt > 0 ? (keys[k + 1].value - keys[k - 1].value) / dt : Vec3{};
    };
    // Slopes are per second and the Hermite form wants them per segment, hence the factor span.
    // Keys 0, 2, 6 at times 0, 1, 3 give the middle key slope 6 / 3 = 2; at t = 0.5 the value is 2
    // * 0.5 - 2 * 0.125 = 0.75.
    const Vec3 ma = slope(i - 1) * span, mb = slope(i) * span;
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return a.value * h00 + ma * h10 + b.value * h01 + mb * h11;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                                       KeyInterpolation interpolation) {
    // A stable sort keeps keys of equal time in the order given, so the caller decides which one
    // ends a step.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves_.push_back({{std::move(path), property}, std::move(keys), interpolation});
    return *this;
}

AnimationClip& AnimationClip::AddProcedural(ProceduralPose pose, std::vector<AnimationBinding> drives) {
    procedurals_.push_back({std::move(pose), std::move(drives)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent ev{std::max(0.0f, time), std::move(functionName)};
    auto at = std::upper_bound(events_.begin(), events_.end(), ev.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(ev));
    return *this;
}

}  // namespace tp
