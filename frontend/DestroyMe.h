#pragma once
// Removes its own object a while after it first runs (floating texts, effects).
#include "platform/runtime/Component.h"

namespace tp {

class DestroyMe : public Component {
public:
    float DestroyAfter = 3;  ///< seconds of game time

    void Start() override;
};

}  // namespace tp
