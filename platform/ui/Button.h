#pragma once
// A pressable control: listeners run when a press is released on it.
//
// While held it tints its target graphic (see Selectable) and squeezes to
// `pressedScale` around its pivot (drawing only; the layout does not move).
#include <string>

#include "platform/runtime/Event.h"
#include "platform/ui/Selectable.h"

namespace tp {

class Button : public Selectable {
public:
    /// Called, in subscription order, for every click while the button is interactable.
    Event<> onClick;
    float pressedScale = 0.95f;
    /// The effect every click of this thread's buttons plays (empty: none); the game sets it.
    static inline thread_local std::string clickSound;
    /// Told of every click of this thread's buttons, before the button's own listeners
    /// (a watch over a whole run, like the monkey's).
    static inline thread_local Event<Button*> anyClick;

    void OnPointerClick(const PointerEventData& e) override;
    /// Clicks the button as a release on it would (tests, keyboard, autopilot).
    void Click();

protected:
    void PressChanged() override;
};

}  // namespace tp
