#pragma once
// An empty marker on a piece of theme scenery; it carries no behaviour.
#include "platform/runtime/Component.h"

namespace tp {

class SubrectangleQueries : public Component {};

}  // namespace tp
