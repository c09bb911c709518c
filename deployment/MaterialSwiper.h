#pragma once
// Gives its object's model the visual variant's materials, for the "Better_Visual"
// cohort only, when the object first runs: each material paired in the variant
// asset is replaced, the others stay. An object with no model renderer is left alone.
#include "platform/runtime/Component.h"

namespace tp {

class MaterialSwiper : public Component {
public:
    void Start() override;
};

}  // namespace tp
