#pragma once
// Level sweeps for balance work: every level of a range played by one or more
// reference players, one row of figures per level and player; the rows as a table,
// as JSON, as an SVG picture with the balance targets shaded, and checked against
// those targets.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/PlayerModel.h"
#include "app/Simulator.h"

namespace tp {

struct SweepRow {
    int level = 0;
    Policy policy = Policy::Expert;
    int matches = 0;
    double winPercent = 0, medianSeconds = 0, p90Seconds = 0, deployments = 0, merges = 0;
    int unfinished = 0;
};

struct SweepResult {
    std::vector<SweepRow> rows;  // by level, then by policy in the order asked
    uint64_t resultsHash = 0;
    double wallSeconds = 0;
};

/// Plays every level of `sim.levelFrom`..`sim.levelTo` (every `sim.every`th) with each
/// of `sim.policies`, `sim.matches` matches a row, all rows from the same seed.
/// `factoryFor` makes the game a player of the given model plays.
SweepResult Sweep(const SimOptions& sim, uint64_t seed,
                  const std::function<SimGameFactory(const PlayerModel&)>& factoryFor,
                  const std::function<void(int done, int total)>& progress = {});

/// The rows as a table, or with `json` as {"inputs", "rows", "resultsHash"}.
std::string FormatSweep(const SweepResult& r, const SimOptions& sim, uint64_t seed, bool json);

/// One balance target: a figure of one player that must lie within [lo, hi] on the
/// levels from..to.
struct Band {
    enum class Figure { Win, Median, P90 };
    Policy policy = Policy::Casual;
    Figure figure = Figure::Win;
    int from = 1, to = std::numeric_limits<int>::max();
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
};

/// The targets of the curve. `lastRowFrom` is the first level that plays the last row
/// of the table; the easier table's casual player stands 10 points above the normal
/// table's lower edges, with no upper one.
std::vector<Band> BalanceTargets(int lastRowFrom, bool easier = false);

/// Points a win rate of `matches` matches may stray from `edge` percent by chance (2.5
/// standard errors there), and the share a sampled length may stray by.
double WinSlack(double edgePercent, int matches);
double LengthSlack(int matches);

/// The check of a sweep against `bands`: every row outside a band widened for the
/// number of matches fails (win %: 2.5 standard errors at the band's edge; lengths:
/// by 1.5 / sqrt(matches)); no match may stay unfinished; with every level swept, the
/// casual player may lose at most 15 points (widened alike) from one level to the next.
/// Returns one line per failure (empty: the curve holds); `notes` gets the rows that
/// miss a target only within the widening.
std::vector<std::string> CheckSweep(const SweepResult& r, const std::vector<Band>& bands, int every,
                                    std::vector<std::string>* notes = nullptr);

/// The sweep as an SVG picture: win % (top) and median match length (bottom) per
/// level, one line per player, the bands shaded.
std::string PlotSvg(const SweepResult& r, const std::vector<Band>& bands, const std::string& title);

}  // namespace tp
