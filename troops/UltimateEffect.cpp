/*
 * Animates a glow and two rings from one clock, age_. Update first records the authored sizes and
 * heights, puts the glow and outer ring back at those heights and settles the colour, then
 * advances age_ and derives sizes and alphas from it. Sizes start from the saved values, not the
 * current ones, so the scaling does not build up over frames.
 */
#include "troops/UltimateEffect.h"

#include <cmath>

#include "match/GameManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Time.h"
#include "troops/Troop.h"

namespace tp {

void UltimateEffect::Update() {
    // A missing glow stores 0, which also ends the capture.
    if (glowSize_ < 0) {
        glowSize_ = glow ? glow->size.x : 0;
        innerSize_ = innerRing ? innerRing->size.x : 0;
        outerSize_ = outerRing ? outerRing->size.x : 0;
        if (glow) glowGround_ = glow->transform()->position().z;
        if (outerRing) outerGround_ = outerRing->transform()->position().z;
    }
    const auto onGround = [](SpriteRenderer* piece, float z) {
        Transform* t = piece->transform();
        const Vec3 p = t->position();
        if (p.z != z) t->setPosition({p.x, p.y, z});
    };
    if (glow) onGround(glow, glowGround_);
    if (outerRing) onGround(outerRing, outerGround_);
    if (!coloured_) {
        // The giant takes the aura under its wing in the frame it is made; until the
        // owner is known the aura stays in the local colour.
        if (Troop* troop = gameObject()->GetComponentInParent<Troop>(); troop && troop->player) {
            colour_ = troop->IsLocal() ? localColour : botColour;
            coloured_ = true;
        } else {
            // coloured_ stays false here, so the owner is looked up again next frame.
            colour_ = localColour;
        }
    }
    age_ += Time::deltaTime();
    if (!shaken_ && shakeAt >= 0 && age_ >= shakeAt) {
        shaken_ = true;
        if (GameManager* gm = GameManager::_instance) gm->DashCameraShake();
    }
    // With period 0.45 a breath lasts 0.9 s and a wave 0.45 s. At age 0.225 breath is 1 (glow at
    // full size, alpha 0.7) and wave is 0.5 (outer ring at 1.05 of its size, alpha 0.45).
    const float breath = 0.5f + 0.5f * std::sin(6.2831853f * age_ / (2 * period));
    const float wave = period > 0 ? std::fmod(age_, period) / period : 0;
    if (glow) {
        const float s = glowSize_ * (0.92f + 0.08f * breath);
        glow->size = {s, s};
        glow->color = {colour_.r, colour_.g, colour_.b, 0.45f + 0.25f * breath};
    }
    if (innerRing) {
        innerRing->size = {innerSize_, innerSize_};
        innerRing->color = {Lerp(colour_.r, 1.0f, 0.35f), Lerp(colour_.g, 1.0f, 0.35f), Lerp(colour_.b, 1.0f, 0.35f),
                            0.75f + 0.25f * breath};
    }
    if (outerRing) {
        const float s = outerSize_ * (0.8f + 0.5f * wave);
        outerRing->size = {s, s};
        outerRing->color = {colour_.r, colour_.g, colour_.b, 0.9f * (1 - wave)};
    }
}

}  // namespace tp
