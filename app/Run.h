#pragma once
// What `tidepush` does once its command line is read.
#include "app/Options.h"

namespace tp {

/// Plays the game in a window, or headless on the virtual clock; returns the exit code.
int RunPlay(const Options& options);

}  // namespace tp
