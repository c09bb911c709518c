#pragma once
// The real game as the simulator plays it: the match scene, the level to start at,
// the winner, and the counters of a match.
#include <optional>

#include "app/GameHooks.h"
#include "app/PlayerModel.h"
#include "app/Simulator.h"

namespace tp {

/// What a simulated player brings to every match.
struct GameSimSetup {
    PlayerModel player;
    std::optional<int> streak;    // stored before the first load when given
    std::optional<int> upgrades;  // the upgrade level of all sizes, stored the same way
};

class GameSim : public SimGame {
public:
    explicit GameSim(GameHooks hooks, GameSimSetup setup = {}) : hooks_(std::move(hooks)), setup_(std::move(setup)) {}
    Scene::Builder Builder() override;
    void Seed(GameSession& s, int levelIndex) override;
    void Prepare(GameSession& s, int levelIndex) override;
    int Winner(GameSession& s) override;
    bool Running(GameSession& s) override;
    bool ReadyForNextMatch(GameSession& s) override;
    int Deployments(GameSession& s) override;
    int Merges(GameSession& s) override;
    int Coins(GameSession& s) override;
    int CoinsSpent(GameSession& s) override;
    double MeanUpgradeLevel(GameSession& s) override;
    int Level(GameSession& s) override;
    int Balance(GameSession& s) override;
    int RewardsUnlocked(GameSession& s) override;
    uint64_t StateHash(GameSession& s) override;

    /// The multiplier that puts a size at upgrade level `level` with upgrade step
    /// `step`: the sum of `level` - 1 steps, as that many purchases store it.
    static float MultiplierForLevel(int level, float step);

private:
    GameHooks hooks_;
    GameSimSetup setup_;
    int deployments_ = 0, merges_ = 0, spent_ = 0;  // since the run began
    int deploymentsAtStart_ = 0;
    int mergesAtStart_ = 0;
    int coinsAtStart_ = 0;
    int spentAtStart_ = 0;
    int loadedLevel_ = -1;
    uint64_t autopilotSeed_ = 1;
};

}  // namespace tp
