/*
 * Plays journeys, rows of matches in which a player starts at level 1, and turns them into
 * summaries, a report, target checks and a plot. PlayJourneys runs the work for every player model
 * into one flat array of results, ordered by player, then journey, then match. SummariseJourneys
 * turns a player's share of it into a block: the level after each match, losing runs, and a row
 * per level met. Report, checks and plot work from these finished blocks and do not depend on one
 * another. The hashes cover match results and player labels, not the wall time.
 */
#include "app/Journeys.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Sweep.h"
#include "app/TextFormat.h"

namespace tp {
namespace {


std::vector<double> AsDoubles(const std::vector<int>& v) { return {v.begin(), v.end()}; }

// One upgrade counts as a third of a level: 1.667 gives 3 * 0.667 = 2.001, so 2 upgrades. Rounding
// matters because the thirds are not exact, and a cut to int could lose one.
int UpgradesBought(const MatchResult& r) { return int(std::lround(3 * (r.upgradeLevel - 1))); }

const char* BlockColour(size_t i) {
    static const char* colours[] = {"#e07a10", "#2f6fd6", "#2a9d5c", "#b0306a", "#7d7d7d", "#8e6c1f"};
    return colours[i % (sizeof colours / sizeof *colours)];
}

// A reaction that was read or computed a hair off 1.5 still finds its targets in CheckJourneys.
bool SameReaction(double a, double b) { return std::fabs(a - b) < 1e-6; }

}  // namespace

// The reaction is part of the name for these two policies alone; %g prints 1.0 as "1".
// SummariseJourneys starts its hash from this label, so a change of wording changes the results
// hashes.
std::string PlayerLabel(const PlayerModel& p) {
    if (p.policy == Policy::Casual || p.policy == Policy::Random)
        return std::string(PolicyName(p.policy)) + " " + Formatted("%g", p.reaction) + " s";
    return PolicyName(p.policy);
}

int JourneyBlock::LevelReached(size_t journey) const {
    const std::vector<int>& v = levelAfter[journey];
    return v.empty() ? 1 : v.back();
}

// A journey that stopped early keeps its last level from then on. With levels {2, 2, 3}, 0 matches
// give 1, 2 matches give v[1] = 2, and 10 matches are cut to 3 and give v[2] = 3.
int JourneyBlock::LevelAfter(size_t journey, int matches) const {
    const std::vector<int>& v = levelAfter[journey];
    if (v.empty() || matches <= 0) return 1;
    return v[size_t(std::min<int>(matches, int(v.size()))) - 1];
}

// One level per journey, stopped ones included, so that medians taken late in the row still count
// all journeys.
std::vector<double> JourneyBlock::LevelsAfter(int matches) const {
    std::vector<double> out;
    for (size_t k = 0; k < levelAfter.size(); ++k) out.push_back(LevelAfter(k, matches));
    return out;
}

// `slots` must hold journeys * matchesEach results, one journey after another: with 10 matches
// each, match 3 of journey 2 is slot 23, counting from 0. A slot with level 0 or less ends its
// journey.
JourneyBlock SummariseJourneys(const PlayerModel& player, int journeys, int matchesEach,
                               const std::vector<MatchResult>& slots) {
    JourneyBlock b;
    b.player = player;
    b.journeys = journeys;
    b.matchesEach = matchesEach;
    // Points into `slots`, which outlives it; the map's order also makes the rows come out by
    // rising level.
    std::map<int, std::vector<const MatchResult*>> byLevel;
    uint64_t h = Fnv1a("tidepush-journeys " + PlayerLabel(player));
    for (int j = 0; j < journeys; ++j) {
        std::vector<int>& after = b.levelAfter.emplace_back();
        int run = 0, longest = 0, firstUpgrades = 0;
        for (int m = 0; m < matchesEach; ++m) {
            const MatchResult& r = slots[size_t(j) * size_t(matchesEach) + size_t(m)];
            if (r.level <= 0) break;  // the journey stopped before this match
            byLevel[r.level].push_back(&r);
            after.push_back(r.level + (r.winner == 1 ? 1 : 0));
            // An unfinished match prolongs the losing run like a loss. Loss, loss, win, loss gives
            // runs of 1, 2, 0, 1 and a longest of 2.
            longest = std::max(longest, run = r.winner == 1 ? 0 : run + 1);
            // Overwritten, not summed: what stays is the figure of the last match played within
            // the first session.
            if (m < kFirstSessionMatches) firstUpgrades = UpgradesBought(r);
            std::ostringstream line;
            // These figures enter the hash in this order and with the stream's default precision,
            // so a change to the list or the format gives other hashes for the same play. The
            // journey's number is in it too, which makes the order of the journeys count.
            line << j << ' ' << r.level << ' ' << r.winner << ' ' << r.seconds << ' ' << r.coins << ' '
                 << r.coinsSpent << ' ' << r.upgradeLevel << ' ' << r.stateHash << '\n';
            h = Fnv1a(line.str(), h);
        }
        // Pushed for a journey without matches too, as 0, so these lists keep one entry per
        // journey like levelAfter.
        b.longestLosingRun.push_back(longest);
        b.firstSessionUpgrades.push_back(firstUpgrades);
    }
    // A level is in the map only if a match was played there, so the division by row.played below
    // is never by zero.
    for (const auto& [level, matches] : byLevel) {
        JourneyRow row;
        row.level = level;
        row.played = int(matches.size());
        std::vector<double> secs, leadIns;
        int wins = 0;
        for (const MatchResult* r : matches) {
            wins += r->winner == 1;
            // An unfinished match still counts as played, so it lowers the win rate, and its
            // seconds enter the length figures.
            row.unfinished += r->winner < 0;
            secs.push_back(r->seconds);
            leadIns.push_back(r->leadInSeconds);
        }
        row.p90LeadInSeconds = Quantile(leadIns, 0.9);
        row.winPercent = 100.0 * wins / row.played;
        row.medianSeconds = Median(secs);
        row.p90Seconds = Quantile(secs, 0.9);
        b.rows.push_back(row);
    }
    b.resultsHash = h;
    return b;
}

JourneyResult PlayJourneys(const SimOptions& sim, uint64_t seed,
                           const std::function<SimGameFactory(const PlayerModel&)>& factoryFor,
                           const std::function<void(int, int)>& progress) {
    JourneyResult out;
    const auto wallStart = std::chrono::steady_clock::now();
    // Every player's journeys share one pool of workers: item i is journey i % journeys
    // of player i / journeys.
    std::vector<SimOptions> ones;
    std::vector<SimGameFactory> factories;
    for (const PlayerModel& player : sim.players) {
        SimOptions& one = ones.emplace_back(sim);
        one.player = player;
        // A journey begins at level 1, whatever level the options name.
        one.level = 1;
        factories.push_back(factoryFor(player));
    }
    const int items = sim.journeys * int(sim.players.size());
    const WorkItem play = [&](int i, MatchResult* slots) {
        const size_t p = size_t(i / sim.journeys);
        // The seed depends on the journey and not on the player, so all players meet the same
        // seeds. With 200 journeys, item 203 is journey 3 of player 1 and gets the seed of item 3.
        const std::vector<MatchResult> played =
            PlayMatchesInARow(ones[p], DerivedSeed(seed, i % sim.journeys), factories[p]);
        // A journey must not return more than sim.matches results, or it would write into its
        // neighbour's slots. After a shorter one the remaining slots stay untouched, and the
        // summary takes the first one with level 0 as the end.
        std::copy(played.begin(), played.end(), slots);
    };
    std::vector<MatchResult> slots;
    PlayWorkItems(items, size_t(sim.matches), sim.jobs, sim.processes, play,
                  [&](int done, int total) {
                      if (progress) progress(done * sim.matches, total * sim.matches);
                  },
                  slots);
    uint64_t h = Fnv1a("tidepush-journeys");
    const size_t perPlayer = size_t(sim.journeys) * size_t(sim.matches);
    for (size_t p = 0; p < sim.players.size(); ++p) {
        // Player p's share starts at p * perPlayer: with 200 journeys of 40 matches, player 1 has
        // slots 8000 to 15999.
        const std::vector<MatchResult> mine(slots.begin() + long(p * perPlayer), slots.begin() + long((p + 1) * perPlayer));
        out.blocks.push_back(SummariseJourneys(sim.players[p], sim.journeys, sim.matches, mine));
        h = Fnv1a(HexHash(out.blocks.back().resultsHash), h);
    }
    out.resultsHash = h;
    out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return out;
}

// Either form ends in a newline. The JSON leaves out the wall time, so equal inputs and results
// give equal text; the table prints it and rounds its figures.
std::string FormatJourneys(const JourneyResult& r, const SimOptions& sim, uint64_t seed, bool json) {
    if (json) {
        nlohmann::ordered_json j;
        nlohmann::ordered_json in;
        in["journeys"] = sim.journeys;
        in["matches"] = sim.matches;
        in["seed"] = seed;
        in["cohort"] = sim.cohort ? nlohmann::ordered_json(*sim.cohort) : nlohmann::ordered_json(nullptr);
        in["videos"] = sim.player.videos;
        j["inputs"] = in;
        auto blocks = nlohmann::ordered_json::array();
        for (const JourneyBlock& b : r.blocks) {
            const std::vector<double> reached = b.LevelsAfter(b.matchesEach), runs = AsDoubles(b.longestLosingRun),
                                      firstLevel = b.LevelsAfter(kFirstSessionMatches);
            nlohmann::ordered_json o;
            o["policy"] = PolicyName(b.player.policy);
            o["reaction"] = b.player.reaction;
            o["journeys"] = b.journeys;
            o["matchesEach"] = b.matchesEach;
            o["levelReached"] = {{"median", Median(reached)}, {"p10", Quantile(reached, 0.1)}, {"p90", Quantile(reached, 0.9)}};
            o["longestLosingRun"] = {{"median", Median(runs)}, {"p95", Quantile(runs, 0.95)},
                                     {"max", runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end())}};
            o["firstSession"] = {{"matches", kFirstSessionMatches},
                                 {"levelReachedMedian", Median(firstLevel)},
                                 {"upgradesMedian", Median(AsDoubles(b.firstSessionUpgrades))}};
            auto rows = nlohmann::ordered_json::array();
            for (const JourneyRow& row : b.rows) {
                nlohmann::ordered_json x;
                x["level"] = row.level;
                x["played"] = row.played;
                x["winPercent"] = row.winPercent;
                x["medianSeconds"] = row.medianSeconds;
                x["p90Seconds"] = row.p90Seconds;
                x["p90LeadInSeconds"] = row.p90LeadInSeconds;
                // Present only when there is something to report, so a reader of the JSON must
                // take a missing field as 0.
                if (row.unfinished) x["unfinished"] = row.unfinished;
                rows.push_back(x);
            }
            o["rows"] = rows;
            blocks.push_back(o);
        }
        j["policies"] = blocks;
        j["resultsHash"] = HexHash(r.resultsHash);
        return j.dump() + "\n";
    }
    std::ostringstream t;
    char buf[200];
    for (const JourneyBlock& b : r.blocks) {
        const std::vector<double> reached = b.LevelsAfter(b.matchesEach), runs = AsDoubles(b.longestLosingRun),
                                  firstLevel = b.LevelsAfter(kFirstSessionMatches);
        std::snprintf(buf, sizeof buf, "%s: %d journeys of %d matches\n", PlayerLabel(b.player).c_str(), b.journeys,
                      b.matchesEach);
        t << buf;
        std::snprintf(buf, sizeof buf, "  level reached       median %.1f, 10th percentile %.0f, 90th %.0f\n",
                      Median(reached), Quantile(reached, 0.1), Quantile(reached, 0.9));
        t << buf;
        std::snprintf(buf, sizeof buf, "  longest losing run  median %.1f, 95th percentile %.0f, max %.0f\n", Median(runs),
                      Quantile(runs, 0.95), runs.empty() ? 0.0 : *std::max_element(runs.begin(), runs.end()));
        t << buf;
        std::snprintf(buf, sizeof buf, "  first %d matches    median level %.1f, median upgrades bought %.1f\n",
                      kFirstSessionMatches, Median(firstLevel), Median(AsDoubles(b.firstSessionUpgrades)));
        t << buf;
        t << "  level  played   win %  median s   p90 s\n";
        for (const JourneyRow& row : b.rows) {
            // The temporary string lives until the end of this statement, so its c_str() is still
            // valid while snprintf reads it.
            std::snprintf(buf, sizeof buf, "  %5d  %6d  %6.1f  %8.1f  %6.1f%s\n", row.level, row.played, row.winPercent,
                          row.medianSeconds, row.p90Seconds,
                          row.unfinished ? ("  (" + std::to_string(row.unfinished) + " unfinished)").c_str() : "");
            t << buf;
        }
    }
    std::snprintf(buf, sizeof buf, "wall seconds %.1f, results hash %s\n", r.wallSeconds, HexHash(r.resultsHash).c_str());
    t << buf;
    return t.str();
}

// Returns one line per missed target, empty when none was missed. `notes` may be null; it takes
// near misses and the players who were not there to check, so an empty return alone does not prove
// that every player was checked.
std::vector<std::string> CheckJourneys(const JourneyResult& r, int lastLevel, std::vector<std::string>* notes) {
    std::vector<std::string> fails;
    // The reaction decides only for casual players; for other policies the first block with that
    // policy is taken, and callers pass 0.
    auto find = [&](Policy p, double reaction) -> const JourneyBlock* {
        for (const JourneyBlock& b : r.blocks)
            if (b.player.policy == p && (p != Policy::Casual || SameReaction(b.player.reaction, reaction))) return &b;
        return nullptr;
    };
    auto absent = [&](const std::string& who) {
        if (notes) notes->push_back(who + ": not checked, no such player among the journeys");
    };
    // A level's win rate, widened for the matches played there.
    auto winFloor = [&](const JourneyBlock& b, double floor, int from, int to) {
        for (const JourneyRow& row : b.rows) {
            if (row.level < from || row.level > to) continue;
            const std::string line = PlayerLabel(b.player) + ", level " + std::to_string(row.level) + ": won " +
                                     Formatted("%.1f", row.winPercent) + " % of " + std::to_string(row.played) +
                                     " matches, the target is at least " + Formatted("%g", floor) + " %";
            // The slack depends on the matches played. If it came to 5 points, a floor of 50 would
            // fail a rate of 44 and only note one of 47.
            const double lo = floor - WinSlack(floor, row.played);
            if (row.winPercent < lo) fails.push_back(line + " (allowed for the sample: " + Formatted("%.1f", lo) + ")");
            else if (row.winPercent < floor && notes) notes->push_back(line + " (within the widening for the sample)");
        }
    };
    // Two checks that can be switched off: medianHi 0 skips the median, an infinite p90Hi skips
    // the 90th percentile. So (0, 0, 120) tests just the 90th percentile and (30, 90, none) just
    // the median.
    auto lengths = [&](const JourneyBlock& b, double medianLo, double medianHi, double p90Hi, int from) {
        for (const JourneyRow& row : b.rows) {
            if (row.level < from || row.level > lastLevel) continue;
            const double slack = LengthSlack(row.played);
            const std::string who = PlayerLabel(b.player) + ", level " + std::to_string(row.level) + ": ";
            auto check = [&](double v, double lo, double hi, const std::string& what, const std::string& target) {
                const std::string line = who + what + " " + Formatted("%.1f", v) + " s over " + std::to_string(row.played) +
                                         " matches, the target is " + target;
                // Here the slack is a fraction of the target: 0.1 would widen 30 to 90 s into 27
                // to 99 s.
                if (v < lo * (1 - slack) || v > hi * (1 + slack)) fails.push_back(line);
                else if ((v < lo || v > hi) && notes) notes->push_back(line + " (within the widening for the sample)");
            };
            if (std::isfinite(p90Hi))
                check(row.p90Seconds, 0, p90Hi, "the 90th-percentile match", "at most " + Formatted("%g", p90Hi) + " s");
            if (medianHi > 0)
                check(row.medianSeconds, medianLo, medianHi, "the median match",
                      Formatted("%g", medianLo) + " to " + Formatted("%g", medianHi) + " s");
        }
    };
    auto losingRun = [&](const JourneyBlock& b, int most) {
        // Compared without any slack, unlike the win rates and lengths.
        const double p95 = Quantile(AsDoubles(b.longestLosingRun), 0.95);
        if (p95 > most)
            fails.push_back(PlayerLabel(b.player) + ": the longest losing run of the journeys' 95th percentile is " +
                            Formatted("%g", p95) + " matches, the target is at most " + std::to_string(most));
    };
    const double none = std::numeric_limits<double>::infinity();
    // A match that never ends misses every target; the slow player is held to the
    // tutorial alone.
    for (const JourneyBlock& b : r.blocks) {
        const bool tutorialOnly = b.player.policy == Policy::Casual && SameReaction(b.player.reaction, 6.0);
        for (const JourneyRow& row : b.rows)
            if (row.unfinished && row.level <= (tutorialOnly ? 1 : lastLevel))
                fails.push_back(PlayerLabel(b.player) + ", level " + std::to_string(row.level) + ": " +
                                std::to_string(row.unfinished) + " matches unfinished");
    }

    if (const JourneyBlock* b = find(Policy::Casual, 1.0)) {
        winFloor(*b, 50, 1, lastLevel);
        losingRun(*b, 3);
        lengths(*b, 0, 0, 120, 1);
    } else {
        absent("casual 1 s");
    }
    // The one player who also has first-session targets: after kFirstSessionMatches the medians
    // must be at least level 7 and one upgrade bought.
    if (const JourneyBlock* b = find(Policy::Casual, 1.5)) {
        winFloor(*b, 40, 1, lastLevel);
        losingRun(*b, 4);
        lengths(*b, 0, 0, 120, 1);
        const double level = Median(b->LevelsAfter(kFirstSessionMatches)), upgrades = Median(AsDoubles(b->firstSessionUpgrades));
        if (level < 7)
            fails.push_back("casual 1.5 s: the first " + std::to_string(kFirstSessionMatches) +
                            " matches reach level " + Formatted("%g", level) + " (median), the target is at least 7");
        if (upgrades < 1)
            fails.push_back("casual 1.5 s: the first " + std::to_string(kFirstSessionMatches) + " matches buy " +
                            Formatted("%g", upgrades) + " upgrades (median), the target is at least 1");
    } else {
        absent("casual 1.5 s");
    }
    if (const JourneyBlock* b = find(Policy::Novice, 0)) {
        winFloor(*b, 40, 1, lastLevel);
        losingRun(*b, 5);
    } else {
        absent("novice");
    }
    if (const JourneyBlock* b = find(Policy::Casual, 6.0)) winFloor(*b, 95, 1, 1);
    else absent("casual 6 s (the tutorial)");
    if (const JourneyBlock* b = find(Policy::Expert, 0)) {
        winFloor(*b, 95, 1, lastLevel);
        lengths(*b, 30, 90, none, 3);
    } else {
        absent("expert");
    }
    return fails;
}

// Draws two panels: above, the level over matches played; below, the win rate per level. Later
// shapes cover earlier ones, so the grids come first and the players' curves last.
std::string JourneyPlotSvg(const JourneyResult& r, const std::string& title) {
    constexpr double W = 960, H = 760, left = 70, right = 30, top = 80, panelH = 260, gap = 80;
    const double plotW = W - left - right;
    // Starting at 1 match keeps xMatch from dividing by zero when there are no blocks.
    int matches = 1, maxLevel = 2;
    for (const JourneyBlock& b : r.blocks) {
        matches = std::max(matches, b.matchesEach);
        for (const JourneyRow& row : b.rows) maxLevel = std::max(maxLevel, row.level);
    }
    // Rounded up to a full ten, with one spare because a win on the highest level leads one
    // further: 23 gives 30, 9 gives 10, 10 gives 20.
    const double levelTop = std::ceil((maxLevel + 1) / 10.0) * 10;
    const double reachTop = top, winTop = top + panelH + gap;
    auto xMatch = [&](double m) { return left + m / matches * plotW; };
    // SVG's y grows downwards, hence the subtraction from 1: level 1 lies on the panel's bottom
    // edge at 80 + 260 = 340, levelTop on its top edge at 80.
    auto yLevel = [&](double l) { return reachTop + panelH * (1 - (l - 1) / (levelTop - 1)); };
    // Half a step to the left puts a level in the middle of its column: with levelTop 10 and plotW
    // 860, level 1 is at 70 + 0.05 * 860 = 113.
    auto xLevel = [&](double l) { return left + (l - 0.5) / levelTop * plotW; };
    auto yWin = [&](double pct) { return winTop + panelH * (1 - pct / 100); };

    std::ostringstream o;
    SvgOpen(o, W, H, left, title);
    auto frame = [&](double y0, const std::string& label, const std::string& xLabel) {
        o << "<rect x=\"" << left << "\" y=\"" << y0 << "\" width=\"" << plotW << "\" height=\"" << panelH
          << "\" fill=\"none\" stroke=\"#444444\"/>\n";
        o << "<text x=\"" << left << "\" y=\"" << y0 - 8 << "\" font-weight=\"bold\">" << label << "</text>\n";
        o << "<text x=\"" << left + plotW / 2 << "\" y=\"" << y0 + panelH + 34 << "\" text-anchor=\"middle\">" << xLabel
          << "</text>\n";
    };
    // Grids.
    for (double l = 10; l <= levelTop; l += 10)
        o << "<line x1=\"" << left << "\" y1=\"" << yLevel(l) << "\" x2=\"" << W - right << "\" y2=\"" << yLevel(l)
          << "\" stroke=\"#dddddd\"/><text x=\"" << left - 6 << "\" y=\"" << yLevel(l) + 4 << "\" text-anchor=\"end\">" << l
          << "</text>\n";
    const int matchTick = matches > 100 ? 20 : matches > 40 ? 10 : 5;
    for (int m = 0; m <= matches; m += matchTick)
        o << "<text x=\"" << xMatch(m) << "\" y=\"" << reachTop + panelH + 16 << "\" text-anchor=\"middle\">" << m
          << "</text>\n";
    for (double v = 0; v <= 100; v += 20)
        o << "<line x1=\"" << left << "\" y1=\"" << yWin(v) << "\" x2=\"" << W - right << "\" y2=\"" << yWin(v)
          << "\" stroke=\"#dddddd\"/><text x=\"" << left - 6 << "\" y=\"" << yWin(v) + 4 << "\" text-anchor=\"end\">" << v
          << "</text>\n";
    for (int l = 10; l <= levelTop; l += 10)
        o << "<text x=\"" << xLevel(l) << "\" y=\"" << winTop + panelH + 16 << "\" text-anchor=\"middle\">" << l
          << "</text>\n";
    // The win floors of the casual players and the novice.
    for (double floor : {50.0, 40.0})
        o << "<line x1=\"" << left << "\" y1=\"" << yWin(floor) << "\" x2=\"" << W - right << "\" y2=\"" << yWin(floor)
          << "\" stroke=\"#c0392b\" stroke-dasharray=\"6 4\"/><text x=\"" << W - right - 4 << "\" y=\"" << yWin(floor) - 4
          << "\" text-anchor=\"end\" fill=\"#c0392b\">" << floor << " %</text>\n";
    frame(reachTop, "level reached after so many matches (line: median; band: 10th to 90th percentile)",
          "matches played from a fresh install");
    frame(winTop, "win % per level, as met on the journeys (dot size: matches played there)", "level");

    for (size_t i = 0; i < r.blocks.size(); ++i) {
        const JourneyBlock& b = r.blocks[i];
        const char* c = BlockColour(i);
        std::ostringstream med, band;
        std::vector<std::pair<double, double>> low;  // the band's lower edge, drawn back
        // Starts at 0, where each journey stands at level 1, so the curves begin in the panel's
        // lower left corner.
        for (int m = 0; m <= b.matchesEach; ++m) {
            const std::vector<double> at = b.LevelsAfter(m);
            med << xMatch(m) << ',' << yLevel(Median(at)) << ' ';
            band << xMatch(m) << ',' << yLevel(Quantile(at, 0.9)) << ' ';
            low.emplace_back(xMatch(m), yLevel(Quantile(at, 0.1)));
        }
        // Closes the band: the upper edge ran left to right, so the lower must come back right to
        // left, or the outline would cross itself.
        for (auto it = low.rbegin(); it != low.rend(); ++it) band << it->first << ',' << it->second << ' ';
        o << "<polygon fill=\"" << c << "\" fill-opacity=\"0.15\" stroke=\"none\" points=\"" << band.str() << "\"/>\n";
        o << "<polyline fill=\"none\" stroke=\"" << c << "\" stroke-width=\"2.5\" points=\"" << med.str() << "\"/>\n";
        std::ostringstream win;
        int most = 1;
        for (const JourneyRow& row : b.rows) most = std::max(most, row.played);
        for (const JourneyRow& row : b.rows) win << xLevel(row.level) << ',' << yWin(row.winPercent) << ' ';
        o << "<polyline fill=\"none\" stroke=\"" << c << "\" stroke-width=\"1.8\" points=\"" << win.str() << "\"/>\n";
        // The root damps the growth of the dots: the radius stays between 1.5 and 4.5, and a level
        // with a quarter of the most matches gets 1.5 + 3 * 0.5 = 3.
        for (const JourneyRow& row : b.rows)
            o << "<circle cx=\"" << xLevel(row.level) << "\" cy=\"" << yWin(row.winPercent) << "\" r=\""
              << 1.5 + 3.0 * std::sqrt(double(row.played) / most) << "\" fill=\"" << c << "\"><title>level " << row.level
              << ' ' << PlayerLabel(b.player) << ": " << Formatted("%.1f", row.winPercent) << " % of " << row.played
              << ", median " << Formatted("%.1f", row.medianSeconds) << " s</title></circle>\n";
        // One legend entry every 150 units: the third starts at 70 + 300 = 370.
        o << "<rect x=\"" << left + 150 * double(i) << "\" y=\"44\" width=\"22\" height=\"10\" fill=\"" << c << "\"/>";
        o << "<text x=\"" << left + 150 * double(i) + 28 << "\" y=\"53\">" << PlayerLabel(b.player) << "</text>\n";
    }
    o << "</svg>\n";
    return o.str();
}

}  // namespace tp
