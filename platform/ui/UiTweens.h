#pragma once
// Tweens of UI values, on the scene's tween runner.
//
// Each tween has its element as target: it dies silently with the element's
// object, and `Tweens::KillTweensOf(element)` finds it. The start value is read
// when the tween starts (after its delay). Colour tweens move all four channels;
// fades move alpha only. Defaults as for every tween (ease OutQuad).
#include "platform/runtime/Math.h"
#include "platform/tween/Tween.h"

namespace tp {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

namespace UiTweens {

/// Anchored position to `to`; with `snapping` every value is rounded to whole units.
Tween DOAnchorPos(RectTransform* rt, Vec2 to, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform* rt, float to, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform* rt, float to, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform* rt, Vec2 to, float duration, bool snapping = false);
/// An image's or a text's colour.
Tween DOColor(Graphic* g, Color to, float duration);
/// An image's or a text's alpha.
Tween DOFade(Graphic* g, float to, float duration);
Tween DOFade(CanvasGroup* group, float to, float duration);
Tween DOFillAmount(Image* image, float to, float duration);
Tween DOValue(Slider* slider, float to, float duration);

}  // namespace UiTweens
}  // namespace tp
