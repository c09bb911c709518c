#pragma once
// Ground beside a lone lane. A level of one lane would leave its lane a thin strip in
// open water; each place's scenery carries a group named `kGroup` (the place's own
// ground, brought in to a bank beside the lane, with a few of its props on it), hidden
// as built. Once the level's lane count is known (the match core has it before the
// first frame's updates), this shows every such group on a level of one lane, and
// then goes quiet.
#include "platform/runtime/Component.h"

namespace tp {

class OneLaneGround : public Component {
public:
    static constexpr const char* kGroup = "OneLaneGround";
    GameObject* places = nullptr;  ///< authored: the parent of every place's scenery

    void Update() override;

private:
    void ShowUnder(GameObject* go, bool on);
};

}  // namespace tp
