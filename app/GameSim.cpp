#include "app/GameSim.h"

#include "app/Run.h"
#include "battlefield/Player.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"

namespace tp {
namespace {
// Every deployment of either side advances that side's selection index.
thread_local int t_deployments = 0;
thread_local EventToken t_token = 0;
}  // namespace

Scene::Builder GameSim::Builder() {
    return [this](Scene& s) {
        if (hooks_.builder) hooks_.builder(s);
        if (hooks_.autopilot) hooks_.autopilot(s, autopilotSeed_);
    };
}

void GameSim::Seed(GameSession& s, int levelIndex) {
    autopilotSeed_ = s.seed() * 0x9E3779B97F4A7C15ull + 1;
    if (levelIndex > 0) GameSettings::SetCurrentLevel(levelIndex);
}

void GameSim::Prepare(GameSession&, int) {
    if (t_token == 0)
        t_token = Player::OnCurrentTroopSelectionIndexChanged.Subscribe([](Player*, int) { ++t_deployments; });
    deploymentsAtStart_ = t_deployments;
    coinsAtStart_ = GameSettings::CurrentScore();
    loadedLevel_ = GameSettings::CurrentLevel();
}

int GameSim::Winner(GameSession&) { return hooks_.winner ? hooks_.winner() : -1; }

bool GameSim::ReadyForNextMatch(GameSession&) {
    return GameManager::_instance && GameManager::GameState() != GameState::GAME_OVER;
}

int GameSim::Deployments(GameSession&) { return t_deployments - deploymentsAtStart_; }
int GameSim::Merges(GameSession&) { return 0; }
int GameSim::Coins(GameSession&) { return GameSettings::CurrentScore() - coinsAtStart_; }

uint64_t GameSim::StateHash(GameSession& s) { return Fnv1a(DumpState(s, hooks_).dump()); }

}  // namespace tp
