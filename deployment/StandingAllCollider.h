#pragma once
// Sits on a pickable model's collider and hands the pointer's press, drag and release
// to the model's ModelMaterialMapping components; element 0 of `mm` is the model that
// is dragged and measured against the lane platforms.
#include <vector>

#include "platform/runtime/Component.h"

namespace tp {

class ModelMaterialMapping;
class TroopQueueItem;

class StandingAllCollider : public Component {
public:
    std::vector<ModelMaterialMapping*> mm;       ///< authored; element 0 is the dragged model
    TroopQueueItem* myTroopQueueItem = nullptr;  ///< authored

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
};

}  // namespace tp
