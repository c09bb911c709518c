#pragma once
// Dresses a troop's model in its side's materials: one template serves both sides,
// so the colours are chosen once the owner is known.
//
// Lives on the troop's object next to its Troop; applies the materials when it first
// runs, which is in the troop's first frame, before it is drawn.
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace tp {

class TroopColours : public Component {
public:
    std::vector<MaterialPtr> localMaterials;  ///< authored: the player's body, others, details
    std::vector<MaterialPtr> botMaterials;    ///< authored: the bot's

    /// Puts the owner's materials on the troop's model (the troop must be set up).
    void Apply();

    void Start() override;
};

}  // namespace tp
