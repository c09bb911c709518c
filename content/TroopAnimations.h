#pragma once
// The troops' animator controllers, with poses written in code: run (bob), walk,
// idle, push (lean in), attack (a shove), fall (tip over), dance (hop and spin),
// merge (squash and pop), the giant's flex and a wave.
//
// The model animator knows every trigger the troop rules fire, including the
// composed push names ("SmallMediumPush", "MediumPushSame", ...). Controllers are
// built once and shared read-only by every troop (and every scene thread).
#include <memory>

#include "platform/render/AnimatorController.h"

namespace tp {

class TroopAnimations {
public:
    /// The model animator: bones "Hips", "Hips/Head", "Hips/ArmL", "Hips/ArmR" below it.
    static std::shared_ptr<const AnimatorController> Model();
    /// The merge animator: a squash and pop of the child "Pop", played once.
    static std::shared_ptr<const AnimatorController> MergePop();

    // Where the bones rest, in model units (feet at the origin, +y up, +z forward).
    static constexpr float kHeadY = 1.3f;
    static constexpr float kShoulderX = 0.4f;
    static constexpr float kShoulderY = 1.05f;
};

}  // namespace tp
