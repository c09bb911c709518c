#pragma once
// Named ease curves: progress 0..1 in, eased progress out.
//
// The formulas are tweeny's (Robert Penner's curves); every ease maps 0 to exactly 0
// and 1 to exactly 1, so a tween always lands on its end value. Back and elastic
// curves overshoot in between. The Flash family blinks between start and end.
#include <string_view>

namespace tp {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

/// The eased progress of `t` (clamped to 0..1).
float EvaluateEase(Ease ease, float t);

/// The ease named as in the enum ("OutBack"); `fallback` for an unknown name.
Ease EaseFromName(std::string_view name, Ease fallback = Ease::Linear);
/// The enum's own name of `ease`.
std::string_view EaseName(Ease ease);

}  // namespace tp
