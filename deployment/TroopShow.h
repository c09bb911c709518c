#pragma once
// The 3D preview of a troop: a posed model that wears one accessory set at a time.
//
// Previews stand in the queue slots, where their accessories turn grey while the slot
// recharges and take their colours again when it is charged, and in the front end
// (shop and reward models), where they only show their accessories. Under a queue
// display the coloured materials live in the display's map, keyed by piece name
// (the first preview to record a name wins); the pieces themselves wear the grey.
//
// Authored fields are filled by the content builder. Its sequences belong to the
// preview's object and stop with it. Main thread only.
#include <string>
#include <vector>

#include "core/AccessoriesType.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace tp {

class Animator;
class MeshRenderer;
class TroopQueueUI;

class TroopShow : public Component {
public:
    /// One set the model can wear: its pieces (a piece's mesh and its direct
    /// children's meshes are coloured).
    struct Accessories {
        AccessoriesType ID = AccessoriesType::None;
        std::vector<GameObject*> allObjects;
    };

    Animator* m_anim = nullptr;  ///< authored; may be missing
    std::string size;            ///< authored: the trigger fired when the preview is enabled
    std::vector<Accessories> allAccessories;  ///< authored
    bool colorAssigned = false;  ///< the preview has recorded its accessory materials

    /// Shows exactly the set `_id`: every piece off, then the first matching set's
    /// pieces on. A set the model does not have leaves it bare.
    void EnableAccessories(AccessoriesType _id);
    /// Waits until the materials are recorded, then turns the shown pieces grey
    /// (`colored` false) or back to their recorded colours (true).
    Task AssignColoredMaterial(bool colored);
    /// The set whose pieces are on, or None.
    AccessoriesType ShownAccessories() const;

    void OnEnable() override;
    void Start() override;

private:
    Task FirstRun();
    /// The piece's own mesh renderer (if any), then each direct child's, in child order.
    static std::vector<MeshRenderer*> Meshes(GameObject* piece);
    /// The grey of recharging slots from `display` (improved in "Better_Visual").
    static MaterialPtr Grey(const TroopQueueUI& display, bool better);
};

}  // namespace tp
