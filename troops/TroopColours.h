#pragma once
// Dresses a troop's model in its side's materials: one template serves both sides,
// so the body and the other parts take the match core's materials of the owner's
// side and the troop's size once the owner is known.
//
// Accessory pieces that wear the side's colour carry a stand-in material named
// kAccessorySideMaterial; it becomes the owner's body material of the troop's size,
// on the sets built by then and, through Dress, on those the troop builds later.
//
// Lives on the troop's object next to its Troop; applies the materials when it first
// runs, which is in the troop's first frame, before it is drawn. Slots the match core
// has no material for keep the template's own.
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace tp {

class TroopColours : public Component {
public:
    static constexpr int kBodySlot = 0;
    static constexpr int kOthersSlot = 1;
    static constexpr const char* kAccessorySideMaterial = "AccessorySide";

    /// Puts the owner's materials on the troop's model (the troop must be set up).
    void Apply();
    /// Puts the side's colour of the last Apply on accessory pieces built since (a piece's
    /// mesh and its direct children's); nothing before the colours are applied.
    void Dress(const std::vector<GameObject*>& pieces) const;

    void Start() override;
    bool ResetAsBuilt(const Component& built) override;

private:
    MaterialPtr side_;  // the body material the side-coloured pieces took, once applied
};

}  // namespace tp
