#pragma once
// Templates of the deployed troops by size (index = TroopType value; Ultimate uses
// the Large body).
#include <array>

#include "platform/runtime/Template.h"

namespace tp {

class TroopTemplates {
public:
    static std::array<Template, 4> All();
};

}  // namespace tp
