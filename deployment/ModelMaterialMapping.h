#pragma once
// A troop model that can be picked from a charged queue slot, dragged over the lane
// platforms and dropped to deploy its slot's size. It also colours itself by side and
// size, and switches its held item between grey (recharging) and coloured (charged).
//
// Pointer calls come from the StandingAllCollider on the model's collider. A pick is
// decided at the press and kept until the next press. Main thread only.
#include <vector>

#include "core/TroopType.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Lane;
class MeshRenderer;
class SkinnedMeshRenderer;
class TroopQueueItem;

class ModelMaterialMapping : public Component {
public:
    std::vector<SkinnedMeshRenderer*> allBody;    ///< authored body parts
    std::vector<SkinnedMeshRenderer*> allOthers;  ///< authored other parts
    bool isPlayer = false;                        ///< authored; only a local model can be picked
    TroopType troopType = TroopType::Small;       ///< authored size the model shows
    Vec3 lastScrnToWorldPos;
    Lane* touchedLane = nullptr;  ///< the lane under the model, written by the lane grid
    Vec3 initialLocalPos;
    bool canBePicked = false;
    TroopQueueItem* tqi = nullptr;
    MeshRenderer* item = nullptr;  ///< authored held item; may be missing
    std::vector<MaterialPtr> itemGreyMat, itemColoredMat;

    /// The held item's materials: coloured (true) or grey (false).
    void MakeItemColorful(bool status);
    /// Press: decides whether the model may be dragged.
    void MOnMouseDown();
    /// One drag step: follows the pointer in x and y at the pick depth.
    void MOnMouseDrag(Vec3 staticCollPos);
    /// Release: deploys into the lane under the model, if any, and goes back to the slot.
    void MOnMouseUp();
    /// Hides the spin wheel; run as a delayed call after a pick.
    void DisableSPinWheel();
    /// A medium pulse, for animations (callable by name: "PlayHaptic"). After a drop
    /// that deploys, the model's animator gets the trigger "Drop".
    void PlayHaptic();

    /// Where a finger pressed at `finger` must go for the model it picked, now at
    /// `modelPos`, to end at world x/y `target` under the drag step (whose move is linear
    /// in the finger position); `finger` itself when no move gets it there. For what
    /// drives a drag without a person: the autopilot and tests.
    static Vec3 FingerFor(Vec3 finger, Vec3 modelPos, Vec3 target);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    Task FirstRun();
    Vec3 PointerWorldPoint() const;
    static void LightHaptic();
};

}  // namespace tp
