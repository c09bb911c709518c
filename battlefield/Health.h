#pragma once
// A health bar drawn through a mask whose x scale follows the health (100 is 25.25).
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Health : public Component {
public:
    Transform* layerMaskTransform = nullptr;  ///< authored: the bar's mask
    Vec3 startScale{25.25f, 1, 1};            ///< authored

    void Start() override;
    /// Tweens the mask's x scale to `amount` x 0.2525 over 0.2 s.
    void TakeDamage(float amount);
};

}  // namespace tp
