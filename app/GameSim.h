#pragma once
// The real game as the simulator plays it: the match scene, the level to start at,
// the winner, and the counters of a match.
#include "app/GameHooks.h"
#include "app/Simulator.h"

namespace tp {

class GameSim : public SimGame {
public:
    /// With `watchVideos` the autopilot also takes the upgrade videos.
    explicit GameSim(GameHooks hooks, bool watchVideos = false) : hooks_(std::move(hooks)), watchVideos_(watchVideos) {}
    Scene::Builder Builder() override;
    void Seed(GameSession& s, int levelIndex) override;
    void Prepare(GameSession& s, int levelIndex) override;
    int Winner(GameSession& s) override;
    bool ReadyForNextMatch(GameSession& s) override;
    int Deployments(GameSession& s) override;
    int Merges(GameSession& s) override;
    int Coins(GameSession& s) override;
    int CoinsSpent(GameSession& s) override;
    double MeanUpgradeLevel(GameSession& s) override;
    uint64_t StateHash(GameSession& s) override;

private:
    GameHooks hooks_;
    int deploymentsAtStart_ = 0;
    int mergesAtStart_ = 0;
    int coinsAtStart_ = 0;
    int spentAtStart_ = 0;
    bool watchVideos_ = false;
    int loadedLevel_ = -1;
    uint64_t autopilotSeed_ = 1;
};

}  // namespace tp
