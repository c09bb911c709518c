#pragma once
// An empty marker: the root that every theme's scenery hangs under.
#include "platform/runtime/Component.h"

namespace tp {

class ThemeParent : public Component {};

}  // namespace tp
