/*
 * Switches off a lane's platform pieces when it retires, skipping null entries.
 */
#include "battlefield/CubeToLane.h"

namespace tp {

void CubeToLane::DisableAllConnections() {
    for (GameObject* go : allConnections)
        if (go) go->SetActive(false);
    for (GameObject* go : allPlatforms)
        if (go) go->SetActive(false);
}

}  // namespace tp
