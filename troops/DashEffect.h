#pragma once
// A one-shot effect: when its object first runs it shows itself and plays the
// animation state "Blast" on the animator of the same object. Attached to effect
// templates; nothing in the match creates it by itself.
#include "platform/runtime/Component.h"

namespace tp {

class Animator;

class DashEffect : public Component {
public:
    Animator* animator = nullptr;  ///< found on the same object when created

    void Awake() override;
    void Start() override;
};

}  // namespace tp
