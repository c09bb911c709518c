#include "app/GameHooks.h"

namespace tp {

// The game is wired in here as its pieces arrive.
GameHooks MakeGameHooks() { return {}; }

}  // namespace tp
