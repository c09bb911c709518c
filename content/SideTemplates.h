#pragma once
// The two side templates: a Player with three lanes (authored order left, right,
// centre; laneId 0, 2, 1, counted from the left), each lane with its start anchors for "S", "M" and "L"
// and its border zone; the local side also carries the "CubeLane_<i>" platform
// groups (a drop platform and a bridge up to the lane) of its lanes.
#include "platform/render/Material.h"
#include "platform/runtime/Template.h"

namespace tp {

struct MatchAuthoring;

/// The materials the side templates draw with (made by the scene build).
struct SideLook {
    MaterialPtr platform;  ///< the local drop platforms
    MaterialPtr bridge;    ///< the bridges from a platform up to its lane
};

class SideTemplates {
public:
    /// The local side's template; the authored values are copied in now.
    static Template Local(const MatchAuthoring& authoring, const SideLook& look);
    /// The bot side's template.
    static Template Bot(const MatchAuthoring& authoring, const SideLook& look);
};

}  // namespace tp
