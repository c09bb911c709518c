/*
 * Ages the ring every frame and destroys its object at full progress.
 */
#include "troops/MergeEffect.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace tp {

void MergeEffect::Update() {
    age_ += Time::deltaTime();
    const float k = duration > 0 ? Clamp01(age_ / duration) : 1.0f;
    if (ring) {
        // Eases out: k = 0.5 gives 0.75, so the default sizes yield 1.75.
        const float s = Lerp(startSize, endSize, 1 - (1 - k) * (1 - k));
        ring->size = {s, s};
        ring->color.a = 1 - k;
    }
    if (k >= 1) scene()->Destroy(gameObject());
}

}  // namespace tp
