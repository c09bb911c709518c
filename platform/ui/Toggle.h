#pragma once
// An on/off control: a click flips it; `graphic` (a check mark) shows while on.
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Selectable.h"

namespace tp {

class Graphic;

class Toggle : public Selectable {
public:
    /// Called with the new state whenever it changes through a click or `setIsOn`.
    Event<bool> onValueChanged;
    /// Shown (enabled) while on; may be null.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void show();
    bool isOn_ = true;
};

}  // namespace tp
