#pragma once
// The one piece of game state that survives a scene reload in memory.
namespace tp {

struct Globals {
    /// Set by the front end just before it reloads for an immediate replay, cleared
    /// when the new front end consumes it. Per scene thread, so that simulations
    /// running side by side never see each other's replays.
    static inline thread_local bool isRestart = false;
};

}  // namespace tp
