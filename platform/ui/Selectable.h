#pragma once
// The common part of the controls: whether they react, and how they look pressed.
//
// A control reacts while its own `interactable` is set and every canvas group above
// it (up to one that ignores its parents) is interactable. Its target graphic is
// tinted by the state: `normalColor`, `pressedColor` while held down,
// `disabledColor` while not interactable; the tint multiplies the graphic's own
// colour, so colour tweens on the graphic keep working.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace tp {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Sets the graphic that shows this control's state (and takes the tint).
    void setTargetGraphic(Graphic* g);
    Graphic* targetGraphic() const { return target_.get(); }

    /// `interactable` and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    /// The tint for the current state.
    Color currentTint() const;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    /// Called when the pressed state changes (a button squeezes here).
    virtual void PressChanged() {}

private:
    Ref<Graphic> target_;
    bool pressed_ = false;
};

}  // namespace tp
