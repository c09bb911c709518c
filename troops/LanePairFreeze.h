#pragma once
// Stopping and releasing both lanes of a lane pair: the tutorial pause, a merge and a
// fall into the water all hold every troop of the pair still for a moment. Every flag
// such a hold touches is set here, for every reason, so a new flag is added once:
//
//                    stop                                  release
//   Pause, Merge   lane MergeOngoing, troop mergeOngoing,   the same flags cleared, colliders on;
//                  attackFallAnimationInProgress, "Idle",   Pause: "Run"; Merge: each troop's
//                  colliders off                            last trigger
//   Fall           attackFallAnimationInProgress, "Idle"    leading troops "Run", the others
//                  (the duellists keep theirs)              `resumeTrigger`; the flag is cleared
//                                                           on the troops it stopped
// Every hold also makes the next contact replay its push animation.
#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/Ref.h"

namespace tp {

class Lane;
class Troop;

struct LanePairFreeze {
    enum class Reason { Pause, Merge, Fall };

    explicit LanePairFreeze(Reason why) : reason(why) {}

    Reason reason;
    /// Troops that keep their animation when the pair stops (the duellists of a fall,
    /// the ultimate troop a merge just made).
    std::array<const Troop*, 2> keepAnimating{};
    /// Fall: the trigger resumed by every troop but a lane's leading one.
    std::string_view resumeTrigger;
    /// Fall: the troops stopped, listed when stopping and released from this list
    /// (the fallen troop has left its lane by then).
    std::vector<Ref<Troop>>* stopped = nullptr;

    /// Stops (`frozen`) or releases both lanes of `pair` (either may be null), the
    /// bot's lane first.
    void Apply(const std::array<Lane*, 2>& pair, bool frozen) const;
};

}  // namespace tp
