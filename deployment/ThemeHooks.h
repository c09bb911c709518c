#pragma once
// What the themes ask of the front end above them: the screen fades' colour.
// Filled by the screen element animator while it lives; empty, the fades keep
// their authored colours. Per scene thread. Nothing here owns anything.
#include <functional>

#include "platform/runtime/Math.h"

namespace tp {

struct ThemeHooks {
    /// Both first fades run from transparent in `c` to `c`.
    static inline thread_local std::function<void(Color c)> setFadeColour;

    static void Clear() { setFadeColour = {}; }
};

}  // namespace tp
