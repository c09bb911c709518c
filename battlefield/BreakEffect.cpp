/*
 * Throws the pieces outward on enable, then moves, spins and fades them by game time until the
 * duration has passed. OnEnable fills one flight per piece and Update pairs the two lists by
 * index, so the order of the pieces must not change in between.
 */
#include "battlefield/BreakEffect.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Time.h"

namespace tp {

void BreakEffect::OnEnable() {
    if (!flights_.empty()) return;  // one burst per effect
    age_ = 0;
    const size_t n = pieces.size();
    flights_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Evenly round the circle, alternately steeper and flatter, so the burst
        // reads as a break rather than a spray.
        const float a = 6.2831853f * (float(i) + 0.5f) / float(n);
        // Up is -z here: with lift 3.2, even pieces start at -3.68 and odd ones at -2.24, and
        // gravity then adds to z.
        const float steep = i % 2 ? 0.7f : 1.15f;
        flights_[i].velocity = {std::cos(a) * speed, std::sin(a) * speed * 0.6f, -lift * steep};
        flights_[i].spin = {240.0f * (i % 3 ? 1.0f : -1.0f), 180.0f, 300.0f * (i % 2 ? -1.0f : 1.0f)};
    }
}

void BreakEffect::Update() {
    if (Finished()) return;
    const float dt = Time::deltaTime();
    age_ += dt;
    const float alpha = duration > 0 ? 1.0f - Clamp01(age_ / duration) : 0.0f;
    for (size_t i = 0; i < pieces.size() && i < flights_.size(); ++i) {
        GameObject* piece = pieces[i];
        if (!piece) continue;
        Flight& f = flights_[i];
        f.velocity.z += gravity * dt;
        Transform* t = piece->transform();
        t->setLocalPosition(t->localPosition() + f.velocity * dt);
        t->setLocalEulerAngles(t->localEulerAngles() + f.spin * dt);
        for (Renderer* r : piece->GetComponents<Renderer>())
            for (const MaterialPtr& m : r->materials()) m->color.a = alpha;
        // The age already includes this frame, so the frame that reaches the duration hides the
        // pieces.
        if (Finished()) piece->SetActive(false);
    }
}

}  // namespace tp
