#pragma once
// What `tidepush` does once its command line is read.
#include "app/GameHooks.h"
#include "app/Options.h"

namespace tp {

/// Plays the game in a window, or headless on the virtual clock; returns the exit code.
int RunPlay(const Options& options, const GameHooks& hooks);

/// Runs `tidepush sim`; returns the exit code.
int RunSim(const Options& options, const GameHooks& hooks);

/// The JSON of --dump-state: the settings store and the match.
nlohmann::ordered_json DumpState(GameSession& session, const GameHooks& hooks);

}  // namespace tp
