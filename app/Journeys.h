#pragma once
// Players' journeys for balance work: each simulated player starts from a fresh install
// and plays its matches one after the other, carrying what a real player carries (coins,
// the upgrades it buys, the winning streak, the rewards). What the curve looks like to
// a person is read off these: the level reached after so many matches, the longest run
// of losses, the first session, and the win rate of every level as met on the way
// (a level a player keeps losing is played, and counted, again and again).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PlayerModel.h"
#include "app/Simulator.h"

namespace tp {

/// The matches the journeys of one player played at one level.
struct JourneyRow {
    int level = 0;
    int played = 0;
    double winPercent = 0, medianSeconds = 0, p90Seconds = 0;
    /// Of the match, the way into it (home screen, pop-ups, matching, countdown).
    double p90LeadInSeconds = 0;
    int unfinished = 0;
};

/// One player's journeys.
struct JourneyBlock {
    PlayerModel player;
    int journeys = 0, matchesEach = 0;
    /// Per journey: the level it stands at after each match (1 the first), its longest
    /// run of losses, and the upgrades bought over the first session.
    std::vector<std::vector<int>> levelAfter;
    std::vector<int> longestLosingRun;
    std::vector<int> firstSessionUpgrades;
    std::vector<JourneyRow> rows;  // by level
    uint64_t resultsHash = 0;

    int LevelReached(size_t journey) const;
    /// The level reached after `matches` matches (the last one played, if fewer).
    int LevelAfter(size_t journey, int matches) const;
    /// The same for every journey.
    std::vector<double> LevelsAfter(int matches) const;
};

struct JourneyResult {
    std::vector<JourneyBlock> blocks;  // in the order of the --policy flags
    uint64_t resultsHash = 0;
    double wallSeconds = 0;
};

/// The first session: the matches a new player plays on the first day.
constexpr int kFirstSessionMatches = 10;

/// The block of `player` from its journeys' results, `matchesEach` slots a journey (a
/// slot with level 0 was not played: the journey got stuck before it).
JourneyBlock SummariseJourneys(const PlayerModel& player, int journeys, int matchesEach,
                               const std::vector<MatchResult>& slots);

/// Plays `sim.journeys` journeys of `sim.matches` matches for every one of `sim.players`;
/// journey j of every player starts from the same seed, derived from `seed` and j.
JourneyResult PlayJourneys(const SimOptions& sim, uint64_t seed,
                           const std::function<SimGameFactory(const PlayerModel&)>& factoryFor,
                           const std::function<void(int done, int total)>& progress = {});

/// The blocks as a table, or with `json` as {"inputs", "policies", "resultsHash"}.
std::string FormatJourneys(const JourneyResult& r, const SimOptions& sim, uint64_t seed, bool json);

/// The journeys against the targets of the curve, for the players present (the
/// casual player at 1.0 and 1.5 s, the novice, the casual player at 6 s on the
/// tutorial, the expert), on levels 1 to `lastLevel`. A level's win rate and its
/// lengths are widened for the matches played there as the sweep's are. Returns one
/// line per target missed (empty: all met); `notes` gets the misses within the
/// widening and the targets no block was there for.
std::vector<std::string> CheckJourneys(const JourneyResult& r, int lastLevel = 60,
                                       std::vector<std::string>* notes = nullptr);

/// The journeys as an SVG picture: the level reached against matches played (median,
/// and the band from the 10th to the 90th percentile) and the win % per level as met
/// on the journeys, one colour per player.
std::string JourneyPlotSvg(const JourneyResult& r, const std::string& title);

/// "casual 1.5 s", "expert", "novice": how the blocks are named in tables and checks.
std::string PlayerLabel(const PlayerModel& p);

}  // namespace tp
