#pragma once
// One authored description of how a screen element comes in and goes out: what is
// animated (position, rotation, scale or colour), the out-state and the in-state,
// how long, with which ease and after which wait. Played forwards it brings the
// element in; played backwards it takes it out and hides it (FadeManager).
#include <string>

#include "platform/runtime/Math.h"
#include "platform/tween/Ease.h"

namespace tp {

class GameObject;

enum class ScreenElementAnimationType : int { MOVE = 0, ROTATE = 1, SCALE = 2, COLOR = 3, NONE = 4 };

/// Which coloured element COLOR animates on the object.
enum class UIElementType : int { IMAGE = 0, TEXT = 1, RICHTEXT = 2 };

struct ElementAnimationDataClass {
    std::string About;  ///< a label for the author; not read
    GameObject* MainObject = nullptr;
    float AnimationStartDelay = 0;  ///< wait before moving in
    float AnimationEndDelay = 0;    ///< wait before moving out
    ScreenElementAnimationType AnimationType = ScreenElementAnimationType::NONE;
    UIElementType ElementType = UIElementType::IMAGE;
    /// The out-state: anchored position (x, y) for MOVE, Euler angles for ROTATE,
    /// local scale for SCALE.
    Vec3 StartingVector;
    Vec3 EndVector;  ///< the in-state, same meanings
    float animatingTime = 0;  ///< the tween's length, and the wait before hiding when moving out
    Ease AnimationEase = Ease::Linear;
    Color StartColor;  ///< the out-state colour for COLOR
    Color EndColor;    ///< the in-state colour for COLOR
};

}  // namespace tp
