#pragma once
// The platform pieces that belong to one local lane, on the object "CubeLane_<index>".
#include <vector>

#include "platform/runtime/Component.h"

namespace tp {

class Lane;

class CubeToLane : public Component {
public:
    Lane* lane = nullptr;  ///< the local lane owning these pieces, set at its first run
    std::vector<GameObject*> allConnections;
    std::vector<GameObject*> allPlatforms;

    /// Deactivates every connection, then every platform (the lane is retired).
    void DisableAllConnections();
};

}  // namespace tp
