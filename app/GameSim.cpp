#include "app/GameSim.h"

#include "app/Run.h"
#include "battlefield/Player.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/UpgradeLevels.h"
#include "frontend/GameplayUI.h"
#include "platform/runtime/Log.h"

namespace tp {
namespace {
// Every deployment of either side advances that side's selection index.
thread_local int t_deployments = 0;
thread_local EventToken t_token = 0;
// Every merge of either side writes this line, in every cohort.
thread_local int t_merges = 0;
thread_local bool t_sinkInstalled = false;
// Every upgrade bought with coins, whatever screen bought it.
thread_local int t_spent = 0;
thread_local EventToken t_upgradeToken = 0;
constexpr const char* kMergeLine = "Show intrestitial ad";
}  // namespace

Scene::Builder GameSim::Builder() {
    return [this](Scene& s) {
        if (hooks_.builder) hooks_.builder(s);
        if (hooks_.autopilot) hooks_.autopilot(s, autopilotSeed_, watchVideos_);
    };
}

void GameSim::Seed(GameSession& s, int levelIndex) {
    autopilotSeed_ = s.seed() * 0x9E3779B97F4A7C15ull + 1;
    if (levelIndex > 0) GameSettings::SetCurrentLevel(levelIndex);
}

void GameSim::Prepare(GameSession&, int) {
    if (t_token == 0)
        t_token = Player::OnCurrentTroopSelectionIndexChanged.Subscribe([](Player*, int) { ++t_deployments; });
    if (t_upgradeToken == 0)
        t_upgradeToken = GameplayUI::OnUpgradeBought.Subscribe([](int, int coins) { t_spent += coins; });
    if (!t_sinkInstalled) {
        t_sinkInstalled = true;
        auto previous = std::make_shared<Log::Sink>();
        *previous = Log::SetSink([previous](LogLevel level, const std::string& line) {
            if (line == kMergeLine) ++t_merges;
            if (*previous) (*previous)(level, line);
        });
    }
    deploymentsAtStart_ = t_deployments;
    mergesAtStart_ = t_merges;
    coinsAtStart_ = GameSettings::CurrentScore();
    spentAtStart_ = t_spent;
    loadedLevel_ = GameSettings::CurrentLevel();
}

int GameSim::Winner(GameSession&) { return hooks_.winner ? hooks_.winner() : -1; }

bool GameSim::ReadyForNextMatch(GameSession&) {
    return GameManager::_instance && GameManager::GameState() != GameState::GAME_OVER;
}

int GameSim::Deployments(GameSession&) { return t_deployments - deploymentsAtStart_; }
int GameSim::Merges(GameSession&) { return t_merges - mergesAtStart_; }
// Earned: what the balance gained plus what was spent meanwhile.
int GameSim::Coins(GameSession& s) { return GameSettings::CurrentScore() - coinsAtStart_ + CoinsSpent(s); }
int GameSim::CoinsSpent(GameSession&) { return t_spent - spentAtStart_; }
double GameSim::MeanUpgradeLevel(GameSession&) {
    return (UpgradeLevels::GetCurrentLevel_S() + UpgradeLevels::GetCurrentLevel_M() + UpgradeLevels::GetCurrentLevel_L()) /
           3.0;
}

uint64_t GameSim::StateHash(GameSession& s) { return Fnv1a(DumpState(s, hooks_).dump()); }

}  // namespace tp
