#pragma once
// A stand-alone fill gauge: fills at `fillDuration` per second and then allows a
// deployment.
#include "platform/runtime/Component.h"

namespace tp {

class Image;

class TroopSlot : public Component {
public:
    Image* image = nullptr;  ///< the fill image, taken from the first child when created
    bool canDeploy = false;
    float fillDuration = 1;  ///< authored: fill added per second

    bool CanDeploy() const { return canDeploy; }
    void SetCanDeploy(bool v) { canDeploy = v; }
    /// Empties the gauge and forbids deploying.
    void Reset();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace tp
