#pragma once
// A timeline of tweens and callbacks that plays as one tween.
//
// Items are placed when added: `Append` after everything so far, `Join` at the
// start of the last placed item, `Insert` at a given second. A tween given to a
// sequence belongs to it from then on (the runner no longer steps it on its own);
// its start value is read when the timeline first reaches it. Loops of a sequence
// restart (rewinding its items to their start values) or play back and forth;
// incremental loops count as restarts. Callbacks fire when the timeline passes them
// going forward. Endless items count as one loop. Build the whole timeline in the
// frame it is created.
#include <functional>

#include "platform/tween/Tween.h"

namespace tp {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    /// A new empty sequence in the current scene's runner (empty handle without a scene).
    static Sequence Create();

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    /// Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace tp
