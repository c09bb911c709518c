/*
 * Wraps an icon's Image, captured in Awake, and fades it on request; without an image the fades do
 * nothing. Pooling works through the object's active flag alone, which is also what IsAlive reads.
 */
#include "deployment/TroopUIElement.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace tp {

void TroopUIElement::Awake() { image = GetComponent<Image>(); }

void TroopUIElement::IncreaseAlpha() {
    if (image) UiTweens::DOFade(image, 1.0f, 0.1f);
}

void TroopUIElement::DecreaseAlpha() {
    if (image) UiTweens::DOFade(image, 0.5f, 0.1f);
}

void TroopUIElement::ResetPosition(float xPosition, float yPosition, float zPosition) {
    transform()->setPosition({xPosition, yPosition, zPosition});
}

void TroopUIElement::PoolInstantiate(Vec3 position, Vec3) {
    transform()->setPosition(position);
    gameObject()->SetActive(true);
}

void TroopUIElement::PoolDestroy() { gameObject()->SetActive(false); }

}  // namespace tp
