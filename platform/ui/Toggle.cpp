/*
 * Start and both setters go through show(), so the graphic follows isOn_; setIsOn raises its event
 * last, so listeners already see the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace tp {

void Toggle::show() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::Start() { show(); }

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    show();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace tp
