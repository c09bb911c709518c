/*
 * Walks both lanes of a pair and switches their troops between held and moving, the reason
 * deciding which flags and triggers change. A fall splits its release: triggers go to the troops
 * still listed in the lanes, while the hold flag is cleared through the list made when stopping.
 */
#include "troops/LanePairFreeze.h"

#include "battlefield/Lane.h"
#include "troops/Troop.h"

namespace tp {

void LanePairFreeze::Apply(const std::array<Lane*, 2>& pair, bool frozen) const {
    const bool fall = reason == Reason::Fall;
    // Starts the list afresh, so this hold releases none of an earlier one's troops.
    if (frozen && stopped) stopped->clear();
    for (Lane* lane : pair) {
        if (!lane) continue;
        if (!fall) lane->MergeOngoing = frozen;
        for (Troop* t : lane->allAddedTroops) {
            if (frozen) {
                t->attackFallAnimationInProgress = true;
                if (stopped) stopped->push_back(t);
                if (!fall) t->mergeOngoing = true;
                if (t != keepAnimating[0] && t != keepAnimating[1]) t->Fire("Idle");
            } else if (fall) {
                t->Fire(t == lane->allAddedTroops.front() ? std::string_view("Run") : resumeTrigger);
            } else {
                t->Fire(reason == Reason::Pause ? std::string_view("Run") : std::string_view(t->lastAnimTrigger));
                t->attackFallAnimationInProgress = false;
                t->mergeOngoing = false;
            }
            t->pushAnimationPlayed = false;
            if (!fall) t->SetColliderEnabled(!frozen);
        }
    }
    // An entry whose Ref has gone empty is skipped.
    if (!frozen && fall && stopped)
        for (auto& t : *stopped)
            if (Troop* tr = t.get()) tr->attackFallAnimationInProgress = false;
}

}  // namespace tp
