#pragma once
// The match state machine's states; announced through GameManager::OnGameStateChanged.
namespace tp {

enum class GameState : int {
    WAITING_FOR_PLAYERS = 0,
    RUNNING = 1,
    GAME_OVER = 2,
    PAUSE = 3,
};

/// The state's code name ("RUNNING", ...), for logs and state dumps.
inline const char* GameStateName(GameState s) {
    switch (s) {
        case GameState::WAITING_FOR_PLAYERS: return "WAITING_FOR_PLAYERS";
        case GameState::RUNNING: return "RUNNING";
        case GameState::GAME_OVER: return "GAME_OVER";
        case GameState::PAUSE: return "PAUSE";
    }
    return "UNKNOWN";
}

}  // namespace tp
