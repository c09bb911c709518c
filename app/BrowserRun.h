#pragma once
// The game in a browser page (the WebAssembly build).
//
// The page has no loop of its own: the run is configured once, then the browser
// calls one frame function per animation frame (emscripten_set_main_loop). Around
// each game frame the function keeps the page's promises:
//   - a frame waits while the data folder is being handed to IndexedDB, so that a
//     durable write that returned is stored before the next frame runs;
//   - a screen faster than the game's frame rate skips animation frames;
//   - the cost of our own work per frame goes to the console every few seconds.
// The page (web/pre.js) mounts the data folder and loads it before main() runs.
#include "app/GameHooks.h"
#include "app/Options.h"

namespace tp {

/// Configures the run and hands its frames to the browser; returns at once (0), or
/// the exit code when the run cannot start. The run lives until the page closes.
int StartInBrowser(const Options& options, const GameHooks& hooks);

}  // namespace tp
