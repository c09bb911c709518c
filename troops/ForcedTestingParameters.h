#pragma once
// Tuning switches the designers flip on the match scene to try variants of the
// troop rules without touching code. One per scene, reached through `Instance`
// (set when created, cleared when removed); a scene without one behaves as if
// every switch were off.
#include "platform/runtime/Component.h"

namespace tp {

class ForcedTestingParameters : public Component {
public:
    static inline thread_local ForcedTestingParameters* Instance = nullptr;

    /// Whether the extra Large troop that slides out of a giant may merge again.
    bool Ultimate_L_MergeAllowed = false;  ///< authored

    /// Ultimate_L_MergeAllowed of the live instance; false without one.
    static bool UltimateLargeMergeAllowed() { return Instance && Instance->Ultimate_L_MergeAllowed; }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tp
