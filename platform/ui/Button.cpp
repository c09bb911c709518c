/*
 * Turns a pointer release or a direct call into one guarded click: sound first, then the
 * thread-wide listeners, then the button's own.
 */
#include "platform/ui/Button.h"

#include "platform/audio/Audio.h"
#include "platform/ui/RectTransform.h"

namespace tp {

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (!clickSound.empty()) Audio::Instance().Play(clickSound);
    anyClick.Raise(this);
    onClick.Raise();
}

void Button::PressChanged() {
    if (auto* rt = GetComponent<RectTransform>()) rt->pressScale = isPressed() ? pressedScale : 1.0f;
}

}  // namespace tp
