/*
 * The newest instance registers itself; an older one destroyed later leaves it registered.
 */
#include "troops/ForcedTestingParameters.h"

namespace tp {

void ForcedTestingParameters::Awake() { Instance = this; }

void ForcedTestingParameters::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace tp
