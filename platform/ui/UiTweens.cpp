/*
 * Builds each tween from a getter, a setter and an end value, then ties it to its element with
 * `SetTarget`. The lambdas hold raw element pointers, so that target is what stops a tween from
 * touching a destroyed element. A null element yields an empty `Tween`.
 */
#include "platform/ui/UiTweens.h"

#include <cmath>

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace tp::UiTweens {

namespace {
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. Only written values are rounded,
// so the start value is read as it stands.
Vec2 snap(Vec2 v, bool on) { return on ? Vec2{std::round(v.x), std::round(v.y)} : v; }
float snap(float v, bool on) { return on ? std::round(v) : v; }
}  // namespace

Tween DOAnchorPos(RectTransform* rt, Vec2 to, float duration, bool snapping) {
    if (!rt) return {};
    return Tweens::To([rt] { return rt->anchoredPosition(); },
                      [rt, snapping](Vec2 v) { rt->setAnchoredPosition(snap(v, snapping)); }, to, duration)
        .SetTarget(rt);
}

// The setter reads y afresh at every step, so a `DOAnchorPosY` on the same element can run
// alongside without either undoing the other.
Tween DOAnchorPosX(RectTransform* rt, float to, float duration, bool snapping) {
    if (!rt) return {};
    return Tweens::To([rt] { return rt->anchoredPosition().x; },
                      [rt, snapping](float x) { rt->setAnchoredPosition({snap(x, snapping), rt->anchoredPosition().y}); },
                      to, duration)
        .SetTarget(rt);
}

Tween DOAnchorPosY(RectTransform* rt, float to, float duration, bool snapping) {
    if (!rt) return {};
    return Tweens::To([rt] { return rt->anchoredPosition().y; },
                      [rt, snapping](float y) { rt->setAnchoredPosition({rt->anchoredPosition().x, snap(y, snapping)}); },
                      to, duration)
        .SetTarget(rt);
}

Tween DOSizeDelta(RectTransform* rt, Vec2 to, float duration, bool snapping) {
    if (!rt) return {};
    return Tweens::To([rt] { return rt->sizeDelta(); },
                      [rt, snapping](Vec2 v) { rt->setSizeDelta(snap(v, snapping)); }, to, duration)
        .SetTarget(rt);
}

// Writes the whole colour at each step, so a `DOFade` running on the same graphic competes with it
// for alpha.
Tween DOColor(Graphic* g, Color to, float duration) {
    if (!g) return {};
    return Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration).SetTarget(g);
}

Tween DOFade(Graphic* g, float to, float duration) {
    if (!g) return {};
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration).SetTarget(g);
}

// Changes the group's alpha alone; the graphics below keep their own colours, and drawing
// multiplies the two.
Tween DOFade(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    return Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration)
        .SetTarget(group);
}

Tween DOFillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return Tweens::To([image] { return image->fillAmount(); }, [image](float v) { image->setFillAmount(v); }, to,
                      duration)
        .SetTarget(image);
}

// Goes through `setValue` at every step, so whatever that setter does happens during the tween
// too, not just at its end.
Tween DOValue(Slider* slider, float to, float duration) {
    if (!slider) return {};
    return Tweens::To([slider] { return slider->value(); }, [slider](float v) { slider->setValue(v); }, to, duration)
        .SetTarget(slider);
}

}  // namespace tp::UiTweens
