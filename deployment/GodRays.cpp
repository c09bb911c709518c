/*
 * Awake looks up the sprite renderer and Start hands its alpha to one endless tween, so no
 * per-frame update is needed; without a renderer nothing is animated.
 */
#include "deployment/GodRays.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace tp {

void GodRays::Awake() { sprite = GetComponent<SpriteRenderer>(); }

void GodRays::Start() {
    if (!sprite) return;
    SpriteRenderer* sr = sprite;
    Tweens::To([sr] { return sr->color.a; }, [sr](float a) { sr->color.a = a; }, 0.5f, 2.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(static_cast<Component*>(sr));
}

}  // namespace tp
