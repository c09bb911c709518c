/*
 * Keeps a number within a range, shows it by moving anchors, and sets it from the pointer. Value
 * and range changes pass through set, which clamps, redraws and then raises the event; follow
 * turns a screen point into a share of the range and enters by the same way.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tp {

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = min_;
    // Sorting the ends allows a range whose minimum is above its maximum; std::clamp needs them in
    // order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    bool changed = v != value_;
    value_ = v;
    // Redrawn even when the value is the same, because a new range alters its share. Listeners run
    // last and see the new state.
    updateVisuals();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }
void Slider::setMinValue(float v) { min_ = v; set(value_, true); }
// With value 8 in 0 to 10, a new maximum of 5 pulls the value to 5 and raises the event.
void Slider::setMaxValue(float v) { max_ = v; set(value_, true); }
void Slider::setWholeNumbers(bool w) { whole_ = w; set(value_, true); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * Clamp01(t)); }

void Slider::Start() { updateVisuals(); }

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float& lo = vertical ? mn.y : mn.x;
        float& hi = vertical ? mx.y : mx.x;
        // At a share of 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (reversed) lo = 1 - t; else hi = t;
        f->setAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float at = reversed ? 1 - t : t;
        if (vertical) mn.y = mx.y = at; else mn.x = mx.x = at;
        h->setAnchors(mn, mx);
    }
}

void Slider::follow(Vec2 screen) {
    if (!IsInteractable()) return;
    const RectTransform* area = GetComponent<RectTransform>();
    // The fill's parent is measured rather than the fill, whose own size changes with the value.
    if (RectTransform* f = fillRect.get())
        if (RectTransform* p = f->parentRect()) area = p;
    if (!area) return;
    Vec2 local;
    if (!scene()->GetSystem<UiSystem>().ScreenToLocal(area, screen, local)) return;
    UiRect r = area->rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float span = vertical ? r.height : r.width;
    if (span <= 0) return;
    // In an area starting at -100 and 200 wide, a local x of 50 gives 0.75.
    float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
    setNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    follow(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { follow(e.position); }

}  // namespace tp
