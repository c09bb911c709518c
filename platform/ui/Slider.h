#pragma once
// A value between `minValue` and `maxValue`, shown by stretching a fill rect.
//
// The fill rect's anchors span from its fill area's start to the value's share of
// it; a handle rect, when set, is anchored at that share. An interactable slider
// follows the pointer along its fill area (the fill rect's parent, or the slider's
// own rect) while pressed.
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Selectable.h"

namespace tp {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    /// Called with the new value whenever it changes.
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    /// Clamped to the range (and rounded when `wholeNumbers`).
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Changing the range keeps the value inside it.
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool w);
    /// The value's share of the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void Start() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void follow(Vec2 screen);

    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

}  // namespace tp
