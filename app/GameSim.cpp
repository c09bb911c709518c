#include "app/GameSim.h"

#include "app/Run.h"
#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "core/BySize.h"
#include "core/GameSettings.h"
#include "core/UpgradeLevels.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "platform/runtime/Log.h"
#include "troops/Troop.h"

#include <cmath>

namespace tp {

Scene::Builder GameSim::Builder() {
    return [this](Scene& s) {
        // The run's counts, heard anew at every load (the scene's events go with it).
        // Every deployment of either side advances that side's selection index.
        Player::OnCurrentTroopSelectionIndexChanged.Subscribe([this](Player*, int) { ++deployments_; });
        // Every upgrade bought with coins, whatever screen bought it.
        GameplayUI::OnUpgradeBought.Subscribe([this](int, int coins) { spent_ += coins; });
        // The local player's merges, giants included, as the game announces them.
        Troop::OnMerged.Subscribe([this](Troop* made, TroopType) {
            if (made && made->IsLocal()) ++merges_;
        });
        if (hooks_.builder) hooks_.builder(s);
        if (hooks_.autopilot) hooks_.autopilot(s, autopilotSeed_, setup_.player);
        // The next match of a campaign is played with fresh choices, not the same ones
        // again: a person does not repeat a match move for move.
        autopilotSeed_ = autopilotSeed_ * 0x9E3779B97F4A7C15ull + 0xBF58476D1CE4E5B9ull;
    };
}

float GameSim::MultiplierForLevel(int level, float step) {
    float m = 0;
    for (int i = 1; i < level; ++i) m += step;
    // A sum that rounds a hair below a whole number of steps would read one level lower.
    while (UpgradeLevels::Compute(m, step) < level) m = std::nextafter(m, 2 * m + 1);
    return m;
}

void GameSim::Seed(GameSession& s, int levelIndex) {
    autopilotSeed_ = s.seed() * 0x9E3779B97F4A7C15ull + 1;
    if (levelIndex > 0) GameSettings::SetCurrentLevel(levelIndex);
    if (setup_.streak) GameSettings::SetWinningStreak(*setup_.streak);
    if (setup_.upgrades && hooks_.levelTable)
        if (auto table = hooks_.levelTable(s.publisher().PlayerCohort()))
            for (TroopType size : TunedSizes())
                GameSettings::SetPowerMultiplier(size, MultiplierForLevel(*setup_.upgrades, table->upgradeValue()[size]));
}

void GameSim::Prepare(GameSession&, int) {
    deploymentsAtStart_ = deployments_;
    mergesAtStart_ = merges_;
    coinsAtStart_ = GameSettings::CurrentScore();
    spentAtStart_ = spent_;
    loadedLevel_ = GameSettings::CurrentLevel();
}

int GameSim::Level(GameSession&) { return loadedLevel_ + 1; }
int GameSim::Balance(GameSession&) { return GameSettings::CurrentScore(); }
int GameSim::RewardsUnlocked(GameSession&) {
    int n = 0;
    for (const RewardInfo::Reward& r : RewardManager::Current().allRewards)
        n += r.Unlocked && r.ID != AccessoriesType::Default;
    return n;
}

bool GameSim::Running(GameSession&) {
    return GameManager::_instance && GameManager::GameState() == GameState::RUNNING;
}

int GameSim::Winner(GameSession&) { return hooks_.winner ? hooks_.winner() : -1; }

bool GameSim::ReadyForNextMatch(GameSession&) {
    return GameManager::_instance && GameManager::GameState() != GameState::GAME_OVER;
}

int GameSim::Deployments(GameSession&) { return deployments_ - deploymentsAtStart_; }
int GameSim::Merges(GameSession&) { return merges_ - mergesAtStart_; }
// Earned: what the balance gained plus what was spent meanwhile.
int GameSim::Coins(GameSession& s) { return GameSettings::CurrentScore() - coinsAtStart_ + CoinsSpent(s); }
int GameSim::CoinsSpent(GameSession&) { return spent_ - spentAtStart_; }
double GameSim::MeanUpgradeLevel(GameSession&) {
    return (UpgradeLevels::GetCurrentLevel_S() + UpgradeLevels::GetCurrentLevel_M() + UpgradeLevels::GetCurrentLevel_L()) /
           3.0;
}

uint64_t GameSim::StateHash(GameSession& s) { return Fnv1a(DumpState(s, hooks_).dump()); }

}  // namespace tp
