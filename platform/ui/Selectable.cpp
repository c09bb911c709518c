/*
 * Turns pointer presses and canvas group settings into a pressed flag and a tint. The target
 * graphic points back at its control through tintSource_, and PressChanged tells a derived control
 * about the flag.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace tp {

void Selectable::Awake() {
    if (!target_.alive())
        if (auto* g = GetComponent<Graphic>()) setTargetGraphic(g);
}

void Selectable::setTargetGraphic(Graphic* g) {
    // The old graphic is released first, so it no longer refers to this control.
    if (Graphic* old = target_.get()) old->tintSource_ = nullptr;
    target_ = g;
    if (g) g->tintSource_ = this;
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Groups are visited from the nearest upwards, so this one hides the groups on objects
            // above.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

Color Selectable::currentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnDisable() {
    // A control disabled while held is released here, so it does not come back pressed.
    if (pressed_) {
        pressed_ = false;
        PressChanged();
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    PressChanged();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    PressChanged();
}

}  // namespace tp
