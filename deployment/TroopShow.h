#pragma once
// The 3D preview of a troop: a posed model that wears one accessory set at a time.
//
// Previews stand in the queue slots, where their accessories turn grey while the slot
// recharges and take their colours again when it is charged, and in the front end
// (shop and reward models), where they only show their accessories. Under a queue
// display the coloured materials live in the display's map, keyed by piece name
// (the first preview to record a name wins); the pieces themselves wear the grey.
// A preview builds a set when it is first asked for (AccessorySet, EnableAccessories);
// a set built after the first run is recorded and greyed at once, as the first run
// does with the sets built before it.
//
// Authored fields are filled by the content builder. Its sequences belong to the
// preview's object and stop with it. Main thread only.
#include <string>
#include <vector>

#include "core/AccessoriesType.h"
#include "troops/AccessorySets.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace tp {

class Animator;
class MeshRenderer;
class TroopQueueUI;

class TroopShow : public Component {
public:
    /// One set the model can wear (a piece's mesh and its direct children's meshes are
    /// coloured).
    using Accessories = AccessoryPieces;

    Animator* m_anim = nullptr;  ///< authored; may be missing
    std::string size;            ///< authored: the trigger fired when the preview is enabled
    /// The sets built on this model so far, in the order they were first asked for.
    std::vector<Accessories> allAccessories;
    AccessoryBuilder buildAccessories;  ///< authored: builds a set on this model
    bool colorAssigned = false;  ///< the preview has recorded its accessory materials

    /// Shows exactly the set `_id`: every piece off, then that set's pieces on (built
    /// first if they are not yet). A set the model does not have leaves it bare.
    void EnableAccessories(AccessoriesType _id);
    /// The set `id` on this model, built the first time it is asked for (inactive, and
    /// recorded and greyed as the first run does once that has run); null for a set the
    /// model does not have. Valid until another set is built.
    const Accessories* AccessorySet(AccessoriesType id);
    /// Waits until the materials are recorded, then turns the shown pieces grey
    /// (`colored` false) or back to their recorded colours (true).
    Task AssignColoredMaterial(bool colored);
    /// The set whose pieces are on, or None.
    AccessoriesType ShownAccessories() const;

    void OnEnable() override;
    void Start() override;

private:
    Task FirstRun();
    /// What the first run does to a set's pieces: under a display, records their
    /// materials (improved in "Better_Visual") and greys them; elsewhere only improves.
    void Record(const Accessories& set, TroopQueueUI* display, bool better);
    /// The piece's own mesh renderer (if any), then each direct child's, in child order.
    static std::vector<MeshRenderer*> Meshes(GameObject* piece);
    /// The grey of recharging slots from `display` (improved in "Better_Visual").
    static MaterialPtr Grey(const TroopQueueUI& display, bool better);
};

}  // namespace tp
