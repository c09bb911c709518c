/*
 * Start() records the block's original colours and Update() scales those, not the current ones, so
 * darkening never compounds.
 */
#include "battlefield/WearTint.h"

#include "battlefield/Obstacle.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tp {

void WearTint::Start() {
    if (!block) return;
    for (const MaterialPtr& m : block->materials()) base_.push_back(m ? m->color : Color::white());
}

void WearTint::Update() {
    if (!obstacle || !block || obstacle->PanelStrength <= 0) return;
    const float worn = Clamp01(1.0f - obstacle->Durability() / obstacle->PanelStrength);
    // shown_ starts at -1, outside the clamped range, so the first pass paints.
    if (worn == shown_) return;
    shown_ = worn;
    // With darkest at 0.55, half worn gives 1 - 0.45 * 0.5 = 0.775.
    const float k = 1.0f - (1.0f - darkest) * worn;
    const auto& mats = block->materials();
    for (size_t i = 0; i < mats.size() && i < base_.size(); ++i)
        if (mats[i]) mats[i]->color = {base_[i].r * k, base_[i].g * k, base_[i].b * k, base_[i].a};
}

}  // namespace tp
