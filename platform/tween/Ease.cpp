/*
 * Turns linear progress into eased progress through one switch over the ease, and converts eases
 * to and from their names through one table. EvaluateEase settles both ends itself and passes only
 * values strictly between 0 and 1 to evaluate, which hands them to a tweeny curve or to the
 * triangle wave behind the Flash eases. Evaluation and name lookup are independent, so a new ease
 * needs both a case and a table row.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <tweeny/tweeny.h>

#include "platform/runtime/Log.h"

namespace tp {
namespace {

using E = tweeny::easing;

// Interpolating from 0 to 1 makes the result the eased progress itself. The `template` keyword is
// required because the type of `c` depends on Curve.
template <typename Curve>
float run(const Curve& c, float t) {
    return c.template run<float>(t, 0.0f, 1.0f);
}

// Three passes of a triangle wave (up, down, up): an odd count ends on the end value.
constexpr int kFlashPasses = 3;
// Splits t into a pass number and a fraction of that pass; even passes rise and odd ones fall. At
// t = 0.5, x is 1.5, so pass 1 is half done and gives 0.5.
float flash(float t) {
    const float x = t * kFlashPasses;
    const float k = std::floor(x);
    const float f = x - k;
    return (int(k) % 2 == 0) ? f : 1.0f - f;
}

float evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return run(E::sinusoidalIn, t);
        case Ease::OutSine: return run(E::sinusoidalOut, t);
        case Ease::InOutSine: return run(E::sinusoidalInOut, t);
        case Ease::InQuad: return run(E::quadraticIn, t);
        case Ease::OutQuad: return run(E::quadraticOut, t);
        case Ease::InOutQuad: return run(E::quadraticInOut, t);
        case Ease::InCubic: return run(E::cubicIn, t);
        case Ease::OutCubic: return run(E::cubicOut, t);
        case Ease::InOutCubic: return run(E::cubicInOut, t);
        case Ease::InQuart: return run(E::quarticIn, t);
        case Ease::OutQuart: return run(E::quarticOut, t);
        case Ease::InOutQuart: return run(E::quarticInOut, t);
        case Ease::InQuint: return run(E::quinticIn, t);
        case Ease::OutQuint: return run(E::quinticOut, t);
        case Ease::InOutQuint: return run(E::quinticInOut, t);
        case Ease::InExpo: return run(E::exponentialIn, t);
        case Ease::OutExpo: return run(E::exponentialOut, t);
        case Ease::InOutExpo: return run(E::exponentialInOut, t);
        case Ease::InCirc: return run(E::circularIn, t);
        case Ease::OutCirc: return run(E::circularOut, t);
        case Ease::InOutCirc: return run(E::circularInOut, t);
        case Ease::InElastic: return run(E::elasticIn, t);
        case Ease::OutElastic: return run(E::elasticOut, t);
        case Ease::InOutElastic: return run(E::elasticInOut, t);
        case Ease::InBack: return run(E::backIn, t);
        case Ease::OutBack: return run(E::backOut, t);
        case Ease::InOutBack: return run(E::backInOut, t);
        case Ease::InBounce: return run(E::bounceIn, t);
        case Ease::OutBounce: return run(E::bounceOut, t);
        case Ease::InOutBounce: return run(E::bounceInOut, t);
        case Ease::Flash: return flash(t);
        // Scaling by t makes the peaks grow: the first, at t = 1/3, reaches only 1/3.
        case Ease::InFlash: return flash(t) * t;
        // Here the troughs rise instead: at t = 2/3, where flash is 0, the result is 2/3.
        case Ease::OutFlash: return 1.0f - (1.0f - flash(t)) * (1.0f - t);
        // A half-size InFlash followed by a half-size OutFlash; both give 0.5 at the middle, so
        // there is no jump.
        case Ease::InOutFlash:
            return t < 0.5f ? flash(2 * t) * t : 0.5f + 0.5f * (1.0f - (1.0f - flash(2 * t - 1)) * (2.0f - 2 * t));
    }
    // Reached only by a value outside the enumerators, which then behaves as Linear, in line with
    // EaseName.
    return t;
}

// The size is written by hand: with too many rows this does not compile, with too few the array
// ends in nameless Linear pairs.
constexpr std::array<std::pair<Ease, std::string_view>, 35> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"}, {Ease::InFlash, "InFlash"}, {Ease::OutFlash, "OutFlash"},
    {Ease::InOutFlash, "InOutFlash"},
}};

}  // namespace

// The negated test also sends NaN to 0, which keeps it away from the integer conversion in flash.
float EvaluateEase(Ease ease, float t) {
    // Pinned ends: the expo curves, for one, miss 0 and 1 by 2^-10.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return evaluate(ease, t);
}

// The match is exact and case-sensitive, so "outback" logs an error and gives the fallback.
Ease EaseFromName(std::string_view name, Ease fallback) {
    for (auto& [e, n] : kNames)
        if (n == name) return e;
    Log::Error("Unknown ease '" + std::string(name) + "'.");
    return fallback;
}

std::string_view EaseName(Ease ease) {
    for (auto& [e, n] : kNames)
        if (e == ease) return n;
    return "Linear";
}

}  // namespace tp
