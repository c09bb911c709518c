/*
 * Shows health as a mask's x scale; TakeDamage expects the value to show, so 40 tweens to 10.1.
 */
#include "battlefield/Health.h"

#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace tp {

void Health::Start() {
    if (layerMaskTransform) layerMaskTransform->setLocalScale(startScale);
}

void Health::TakeDamage(float amount) {
    if (layerMaskTransform) Tweens::ScaleX(layerMaskTransform, amount * 0.2525f, 0.2f);
}

}  // namespace tp
