#pragma once
// The aura of a giant: a glow on the ground under it and two rings of light around
// its body in its side's colour, breathing while the giant's show lasts. The giant's
// merge sequence parents it to the giant, shrinks it and finally hides it; the aura
// itself only animates, picks its colour from the troop it belongs to and keeps the
// glow and the ring lying on the ground while it shrinks (its root stands at the
// giant's head, so its scale alone would lift them off the ground).
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class SpriteRenderer;

class UltimateEffect : public Component {
public:
    SpriteRenderer* glow = nullptr;       ///< authored: soft disc on the ground
    SpriteRenderer* innerRing = nullptr;  ///< authored: steady ring around the body
    SpriteRenderer* outerRing = nullptr;  ///< authored: ring that widens and fades, over and over
    Color localColour = Color::Hex("#2F7BFF");  ///< authored
    Color botColour = Color::Hex("#FF7A1A");    ///< authored
    float period = 0.45f;  ///< authored: seconds of one breath of the outer ring
    /// authored: seconds after the aura appears when the camera gives a short shake
    /// (the giant swelling); negative for none.
    float shakeAt = 0.1f;

    void Update() override;

private:
    float age_ = 0;
    bool coloured_ = false;
    bool shaken_ = false;
    Color colour_ = Color::white();
    float glowSize_ = -1, innerSize_ = -1, outerSize_ = -1;  // authored sizes, taken on the first frame
    float glowGround_ = 0, outerGround_ = 0;  // the world heights (z) they lie at, taken then too
};

}  // namespace tp
