#pragma once
// The two obstacles of the lane scenery and their break effects: a wide wooden crate
// (medium) and a two-tier concrete barrier (large). Each is one solid block across
// the lane, with its break effect as an inactive child.
#include "platform/runtime/Template.h"

namespace tp {

struct MatchAuthoring;

class ObstacleTemplates {
public:
    /// Collider size across and along the lane.
    static constexpr float kWidth = 1.9f;
    static constexpr float kDepthM = 0.6f;
    static constexpr float kDepthL = 0.9f;

    /// The medium and the large obstacle with the authored kind and durability.
    static Template Medium(const MatchAuthoring& m);
    static Template Large(const MatchAuthoring& m);
};

}  // namespace tp
