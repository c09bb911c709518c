/*
 * Raises an image's fill a little each frame and permits deployment once it is full.
 */
#include "battlefield/TroopSlot.h"

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"

namespace tp {

void TroopSlot::Awake() {
    if (!image && transform()->childCount() > 0) image = transform()->GetChild(0)->gameObject()->GetComponent<Image>();
}

void TroopSlot::Start() { Reset(); }

void TroopSlot::Reset() {
    canDeploy = false;
    if (image) image->setFillAmount(0);
}

void TroopSlot::Update() {
    if (!image) return;
    if (image->fillAmount() < 1) image->setFillAmount(image->fillAmount() + fillDuration * Time::deltaTime());
    // This runs on each full frame, so SetCanDeploy(false) alone lasts only until the next
    // Update().
    if (image->fillAmount() >= 1) canDeploy = true;
}

}  // namespace tp
