#pragma once
// Whole matches played headless on the virtual clock, for balance work.
//
// Each match runs in its own GameSession (settings store in memory, publisher SDK,
// scene) in a worker process (or a worker thread where processes cannot be made);
// every piece of per-scene state is thread_local, so matches never meet. Match i is seeded from the base seed and i alone,
// and results are gathered in match order, so the outcome (and its hash) is the
// same whatever the number of threads. A campaign plays its matches one after the
// other through one data directory and one scene, as a player would.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"

namespace tp {

/// How the simulator sees the game: built per match, on the match's thread.
class SimGame {
public:
    virtual ~SimGame() = default;
    /// What builds the match scene (called at every load).
    virtual Scene::Builder Builder() = 0;
    /// Called after every scene load (the first and each reload), e.g. to set the
    /// autopilot up. `levelIndex` is the level the match should be played at.
    virtual void Prepare(GameSession&, int /*levelIndex*/) {}
    /// Before the first load: write what the fresh data directory must hold.
    virtual void Seed(GameSession&, int /*levelIndex*/) {}
    /// -1 while the current match runs, else the winner's side id (1 the player).
    virtual int Winner(GameSession&) = 0;
    /// Whether the match is under way (the troops in play), after the way into it.
    virtual bool Running(GameSession&) { return true; }
    /// Whether the game is back at the start of a new match after one ended (campaign).
    virtual bool ReadyForNextMatch(GameSession&) { return false; }
    /// Counters of the match that just ended (or is still running).
    virtual int Deployments(GameSession&) { return 0; }
    virtual int Merges(GameSession&) { return 0; }
    /// Coins earned, and coins spent on upgrades, in the match (the home screen before
    /// it included).
    virtual int Coins(GameSession&) { return 0; }
    virtual int CoinsSpent(GameSession&) { return 0; }
    /// The mean of the player's three upgrade levels now.
    virtual double MeanUpgradeLevel(GameSession&) { return 1; }
    /// The level the match was played at (1 the first) and the coins held now.
    virtual int Level(GameSession&) { return 0; }
    virtual int Balance(GameSession&) { return 0; }
    /// The accessory sets unlocked beyond the one owned from the start.
    virtual int RewardsUnlocked(GameSession&) { return 0; }
    /// A hash of the final state (settings store and match).
    virtual uint64_t StateHash(GameSession& s);
};

struct MatchResult {
    int winner = -1;  // -1 unfinished
    double seconds = 0;
    /// Of `seconds`, the way into the match: from the home screen (in a campaign, from
    /// where the match before left off) to the troops in play.
    double leadInSeconds = 0;
    int deployments = 0;
    int merges = 0;
    int coins = 0;
    int coinsSpent = 0;
    double upgradeLevel = 1;  // mean of the three upgrade levels at the end
    int level = 0;            // played at (1 the first)
    int balance = 0;          // coins held at the end
    int rewardsUnlocked = 0;  // accessory sets unlocked beyond Default, at the end
    uint64_t stateHash = 0;
    /// All the simulated time the match ran (frames times their length, frozen
    /// pop-ups, its end and the way into the next included): the speed figure's
    /// numerator, not part of the results hash.
    double simulatedSeconds = 0;
    /// The wall-clock seconds the match took, its scene's build included and its
    /// teardown (or the last match's) not: the bench's bound for scheduling matches
    /// over workers works with it. Not part of the results hash.
    double wallSeconds = 0;
};

struct SimSummary {
    int matches = 0, playerWins = 0, botWins = 0, unfinished = 0;
    double medianMatchSeconds = 0, meanDeployments = 0, meanMerges = 0, meanCoins = 0;
    /// The mean of the three upgrade levels at the end: of the last match in a campaign,
    /// else averaged over the matches. `coinsSpent` is the total over all matches.
    double meanUpgradeLevel = 1;
    long long coinsSpent = 0;
    /// A campaign's progress: the level it stands at after the last match, its longest
    /// run of losses and the coins it holds at the end.
    int levelReached = 0, longestLosingRun = 0, finalCoins = 0;
    /// A campaign's accessory sets unlocked beyond Default after its last match.
    int rewardsUnlocked = 0;
    double p90MatchSeconds = 0;
    double simSecondsPerWallSecond = 0, wallSeconds = 0;
    uint64_t resultsHash = 0;
    std::vector<MatchResult> results;
};

using SimGameFactory = std::function<std::unique_ptr<SimGame>()>;

/// Plays the matches `sim` asks for; `progress` (optional) hears each finished match.
SimSummary Simulate(const SimOptions& sim, uint64_t seed, const SimGameFactory& factory,
                    const std::function<void(int done, int total)>& progress = {});

/// Plays `sim.matches` matches from `sim.level` one after the other through one data
/// directory and one scene, as a player would, seeded from `seed`; stops early when
/// a match stays unfinished or the game never comes back to a new match.
std::vector<MatchResult> PlayMatchesInARow(const SimOptions& sim, uint64_t seed, const SimGameFactory& factory,
                                           const std::function<void(int done, int total)>& progress = {});

/// A seed for item `i` of a run seeded with `base`: neighbouring items get unrelated streams.
uint64_t DerivedSeed(uint64_t base, int i);

/// One item of work: fills its `slotsPerItem` results (on a worker's own thread or process).
using WorkItem = std::function<void(int item, MatchResult* slots)>;

/// Plays `items` items over `jobs` workers (processes where they can be made and
/// `processes` asks, else threads) into `out`, `slotsPerItem` results per item in item
/// order, so the outcome does not depend on `jobs`. `progress` hears each finished item.
void PlayWorkItems(int items, size_t slotsPerItem, int jobs, bool processes, const WorkItem& play,
                   const std::function<void(int done, int total)>& progress, std::vector<MatchResult>& out);

/// The table, or with `json` one JSON object, that `tidepush sim` prints.
std::string FormatSummary(const SimSummary& s, bool json);

/// The middle value (of an even count, the mean of the two middle ones); 0 for none.
double Median(std::vector<double> v);

/// The value below which `q` (0..1) of the values lie (nearest rank); 0 for none.
double Quantile(std::vector<double> v, double q);

/// FNV-1a, the hash of the results and state digests.
uint64_t Fnv1a(const std::string& bytes, uint64_t h = 1469598103934665603ull);

}  // namespace tp
