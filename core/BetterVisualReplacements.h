#pragma once
// The visual-variant asset: material pairs swapped in for the "Better_Visual" cohort,
// that cohort's charge-bar colour, and the ambient light applied for every cohort.
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Math.h"

namespace tp {

struct MaterialReplacer {
    MaterialPtr NormalCase;
    MaterialPtr BetterVisualCase;
};

struct BetterVisualReplacements {
    std::vector<MaterialReplacer> materialReplacers;  ///< searched in order
    Color CylinderFill = Color::white();
    Color skyColor{0.62f, 0.62f, 0.64f, 1};
    Color equatorColor{0.50f, 0.50f, 0.52f, 1};
    Color groundColor{0.34f, 0.33f, 0.32f, 1};
    float intensityMultiplier = 1;
};

}  // namespace tp
