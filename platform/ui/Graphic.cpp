/*
 * Finds a graphic's rect and canvas, and multiplies its colour by the tint of the control that
 * targets it.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace tp {

void Graphic::Awake() {
    rt_ = RectTransform::Of(gameObject());
    // A control added before its graphic takes it as its target now.
    if (auto* s = GetComponent<Selectable>(); s && !s->targetGraphic()) s->setTargetGraphic(this);
}

RectTransform* Graphic::rectTransform() const {
    // Awake may not have run yet, so the rect is looked up on first use and then kept.
    if (!rt_) rt_ = RectTransform::Of(gameObject());
    return rt_;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::tint() const {
    Selectable* s = tintSource_.get();
    return s ? s->currentTint() : Color::white();
}

Color Graphic::effectiveColor() const {
    Color t = tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace tp
