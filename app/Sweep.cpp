/*
 * Plays each chosen level with each chosen policy through Simulate and condenses the matches of
 * every pair into one row. Those rows, in the order played, are the shared input of the table or
 * JSON writer, the target check and the picture, none of which plays anything again. The check and
 * the picture also take a list of bands, normally built by BalanceTargets, and pick the figure a
 * band limits out of a row. Both the check and the drawing rely on rows rising by level within a
 * policy, which the sweep's outer loop over levels provides.
 */
#include "app/Sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/TextFormat.h"

namespace tp {
namespace {

constexpr double kWinSpread = 2.5;     // standard errors a sampled win rate may stray from its band
constexpr double kLengthSpread = 1.5;  // a sampled length may stray by this over sqrt(matches)
// The failure line in CheckSweep spells this 15 out as text, so a change here needs the same
// change there.
constexpr double kMaxDrop = 15;        // points the casual rate may lose from one level to the next



// Picks the row value a band limits, so CheckSweep can treat win rates and lengths in one loop. A
// new figure needs a case here and in FigureName; otherwise it reads as 0 and is named "?".
double Figure(const SweepRow& row, Band::Figure f) {
    switch (f) {
        case Band::Figure::Win: return row.winPercent;
        case Band::Figure::Median: return row.medianSeconds;
        case Band::Figure::P90: return row.p90Seconds;
    }
    return 0;
}

const char* FigureName(Band::Figure f) {
    switch (f) {
        case Band::Figure::Win: return "win %";
        case Band::Figure::Median: return "median s";
        case Band::Figure::P90: return "90th percentile s";
    }
    return "?";
}

// An upper level equal to the largest int marks an open range: 16 to 40 prints "levels 16-40",
// while 1 to that maximum prints "levels 1+".
std::string Levels(const Band& b) {
    if (b.to == std::numeric_limits<int>::max()) return "levels " + std::to_string(b.from) + "+";
    return "levels " + std::to_string(b.from) + "-" + std::to_string(b.to);
}

// Expects at least one finite edge. An infinite edge means no limit on that side and is left out
// of the text, so a band from minus infinity to 150 reads "at most 150".
std::string Limits(const Band& b) {
    if (std::isfinite(b.lo) && std::isfinite(b.hi)) return Formatted("%g", b.lo) + " to " + Formatted("%g", b.hi);
    if (std::isfinite(b.lo)) return "at least " + Formatted("%g", b.lo);
    return "at most " + Formatted("%g", b.hi);
}

// The one source of a player's colour in the picture: curves, dots, win bands and legend all take
// it from here, so they stay matched.
const char* PolicyColour(Policy p) {
    switch (p) {
        case Policy::Expert: return "#2f6fd6";
        case Policy::Casual: return "#e07a10";
        case Policy::Novice: return "#2a9d5c";
        case Policy::Random: return "#7d7d7d";
    }
    return "#000";
}

}  // namespace

// Standard error of a proportion, in percent points. An edge of 90 over 100 matches gives 2.5 *
// 100 * sqrt(0.9 * 0.1 / 100) = 7.5 points, and four times the matches halve it.
double WinSlack(double edge, int matches) {
    // The clamp keeps the slack above zero for edges near 0 or 100, where the formula would allow
    // no deviation. It also turns an infinite edge into a finite share, so the square root stays
    // defined.
    const double p = std::clamp(edge / 100, 0.1, 0.9);
    return kWinSpread * 100 * std::sqrt(p * (1 - p) / std::max(1, matches));
}

// A share of the limit, not seconds: 100 matches give 0.15, so a 90 s limit widens to 103.5 s. A
// count below 1 is taken as 1 to avoid dividing by zero.
double LengthSlack(int matches) { return kLengthSpread / std::sqrt(double(std::max(1, matches))); }

SweepResult Sweep(const SimOptions& sim, uint64_t seed,
                  const std::function<SimGameFactory(const PlayerModel&)>& factoryFor,
                  const std::function<void(int, int)>& progress) {
    SweepResult out;
    std::vector<int> levels;
    // A step below 1 counts as 1, since a zero step would never end the loop. The last level is
    // played only if the steps land on it: 1 to 10 by 4 gives 1, 5 and 9.
    for (int l = sim.levelFrom; l <= sim.levelTo; l += std::max(1, sim.every)) levels.push_back(l);
    const int total = int(levels.size() * sim.policies.size()) * sim.matches;
    int done = 0;
    // The running hash starts from a fixed label and then takes in every row in turn, so it
    // depends on the order of the rows as well as their content.
    uint64_t h = Fnv1a("tidepush-sweep");
    for (int level : levels)
        for (Policy policy : sim.policies) {
            // Each row works on its own copy, so the caller's options stay untouched. Campaign
            // mode is switched off because a row stands for repeated matches at one fixed level.
            SimOptions one = sim;
            one.level = level;
            one.campaign = false;
            one.player.policy = policy;
            // Simulate counts from zero for each row, so the matches of earlier rows are added
            // before reporting. With 50 matches a row, the third match of the second row is
            // reported as 53 of the overall total.
            const int before = done;
            SimSummary s = Simulate(one, seed, factoryFor(one.player), [&](int d, int) {
                done = before + d;
                if (progress) progress(done, total);
            });
            // Set again from the summary, so the next row's offset is right whatever the last
            // progress call said.
            done = before + s.matches;
            out.wallSeconds += s.wallSeconds;
            SweepRow row;
            row.level = level;
            row.policy = policy;
            row.matches = s.matches;
            row.winPercent = s.matches ? 100.0 * s.playerWins / s.matches : 0;
            row.medianSeconds = s.medianMatchSeconds;
            row.p90Seconds = s.p90MatchSeconds;
            row.deployments = s.meanDeployments;
            row.merges = s.meanMerges;
            row.unfinished = s.unfinished;
            out.rows.push_back(row);
            // Level, policy and the row's own results hash go in, chained on the hash so far. Wall
            // time stays out, as it differs between runs that play identically.
            h = Fnv1a(std::to_string(level) + PolicyName(policy) + HexHash(s.resultsHash), h);
        }
    out.resultsHash = h;
    return out;
}

// The JSON form leaves out wall time, which only the table prints. Both carry the results hash, by
// which two runs can be compared.
std::string FormatSweep(const SweepResult& r, const SimOptions& sim, uint64_t seed, bool json) {
    const bool several = sim.policies.size() > 1;
    if (json) {
        // The ordered variant keeps keys in the order they are inserted; the plain json type would
        // sort them by name.
        nlohmann::ordered_json j;
        nlohmann::ordered_json in;
        // Two numbers in braces become a JSON array, such as [1,40].
        in["levels"] = {sim.levelFrom, sim.levelTo};
        if (sim.every > 1) in["every"] = sim.every;
        in["matches"] = sim.matches;
        in["seed"] = seed;
        // With several policies the input is an array and each row names its own. With one it is a
        // plain string and the rows omit it, so a reader of this JSON must handle both shapes.
        if (several) {
            auto names = nlohmann::ordered_json::array();
            for (Policy p : sim.policies) names.push_back(PolicyName(p));
            in["policy"] = names;
        } else {
            in["policy"] = PolicyName(sim.policies.empty() ? Policy::Expert : sim.policies.front());
        }
        if (sim.player.policy != Policy::Expert || several) in["reaction"] = sim.player.reaction;
        // An option that was not set is written as null rather than dropped, so these three keys
        // are present in the output either way.
        in["cohort"] = sim.cohort ? nlohmann::ordered_json(*sim.cohort) : nlohmann::ordered_json(nullptr);
        in["streak"] = sim.streak ? nlohmann::ordered_json(*sim.streak) : nlohmann::ordered_json(nullptr);
        in["upgrades"] = sim.upgrades ? nlohmann::ordered_json(*sim.upgrades) : nlohmann::ordered_json(nullptr);
        j["inputs"] = in;
        auto rows = nlohmann::ordered_json::array();
        for (const SweepRow& row : r.rows) {
            nlohmann::ordered_json o;
            o["level"] = row.level;
            if (several) o["policy"] = PolicyName(row.policy);
            o["matches"] = row.matches;
            o["winPercent"] = row.winPercent;
            o["medianSeconds"] = row.medianSeconds;
            o["p90Seconds"] = row.p90Seconds;
            o["deployments"] = row.deployments;
            o["merges"] = row.merges;
            o["unfinished"] = row.unfinished;
            rows.push_back(o);
        }
        j["rows"] = rows;
        j["resultsHash"] = HexHash(r.resultsHash);
        return j.dump() + "\n";
    }
    std::ostringstream t;
    t << "level  policy  matches   win %  median s   p90 s  deployments  merges  unfinished\n";
    char buf[160];
    for (const SweepRow& row : r.rows) {
        std::snprintf(buf, sizeof buf, "%5d  %-6s  %7d  %6.1f  %8.1f  %6.1f  %11.1f  %6.1f  %10d\n", row.level,
                      PolicyName(row.policy), row.matches, row.winPercent, row.medianSeconds, row.p90Seconds,
                      row.deployments, row.merges, row.unfinished);
        t << buf;
    }
    std::snprintf(buf, sizeof buf, "wall seconds %.1f, results hash %s\n", r.wallSeconds, HexHash(r.resultsHash).c_str());
    t << buf;
    return t.str();
}

// Bands may overlap, and a row must meet each one that covers it: an expert at level 5 falls under
// both 90 and 55, so 90 decides. An infinite edge leaves that side open. With `easier`, the casual
// band for levels 16 to 40 goes from 45-65 to at least 55, and the last-row floor from 40 to 50.
std::vector<Band> BalanceTargets(int lastRowFrom, bool easier) {
    using F = Band::Figure;
    const double inf = std::numeric_limits<double>::infinity();
    const int all = std::numeric_limits<int>::max();
    std::vector<Band> b = {
        {Policy::Expert, F::Win, 1, 10, 90, inf},
        {Policy::Expert, F::Win, 1, all, 55, inf},
        {Policy::Casual, F::Win, 1, 5, 85, inf},
        {Policy::Casual, F::Win, 16, 40, easier ? 55.0 : 45.0, easier ? inf : 65.0},
        {Policy::Casual, F::Win, std::max(1, lastRowFrom), all, easier ? 50.0 : 40.0, inf},
    };
    // Match length, for the two players that play to win.
    for (Policy p : {Policy::Expert, Policy::Casual}) {
        b.push_back({p, F::Median, 3, all, 30, 90});
        b.push_back({p, F::P90, 3, all, -inf, 150});
    }
    return b;
}

// Each matching band is tested on its own, so one row can add several lines to the result. A
// policy or level that no band covers is checked only for unfinished matches and, for the casual
// player, for the drop between levels.
std::vector<std::string> CheckSweep(const SweepResult& r, const std::vector<Band>& bands, int every,
                                    std::vector<std::string>* notes) {
    std::vector<std::string> fails;
    for (const SweepRow& row : r.rows) {
        const std::string who = "level " + std::to_string(row.level) + " " + PolicyName(row.policy) + ": ";
        if (row.unfinished > 0) fails.push_back(who + std::to_string(row.unfinished) + " matches unfinished");
        for (const Band& b : bands) {
            if (b.policy != row.policy || row.level < b.from || row.level > b.to) continue;
            const double v = Figure(row, b.figure);
            const bool win = b.figure == Band::Figure::Win;
            const double lengthSlack = LengthSlack(row.matches);
            // Win rates widen by points and lengths by a share of the limit. For 100 matches, a
            // win floor of 85 becomes about 76.1, and a median range of 30 to 90 s becomes 25.5 to
            // 103.5 s.
            const double lo = win ? b.lo - WinSlack(b.lo, row.matches) : b.lo * (1 - lengthSlack);
            const double hi = win ? b.hi + WinSlack(b.hi, row.matches) : b.hi * (1 + lengthSlack);
            const std::string line = who + FigureName(b.figure) + " " + Formatted("%.1f", v) + ", the target on " +
                                     Levels(b) + " is " + Limits(b);
            // Three outcomes: with that floor of 85 over 100 matches, a rate of 75 fails, 80
            // passes but leaves a note, and 85 or more says nothing. The failure line gives both
            // the target and the widened limit.
            if (v < lo || v > hi) {
                const std::string allowed = std::isfinite(hi) && std::isfinite(lo) ? Formatted("%.1f", lo) + " to " + Formatted("%.1f", hi)
                                            : std::isfinite(lo)                     ? "at least " + Formatted("%.1f", lo)
                                                                                    : "at most " + Formatted("%.1f", hi);
                fails.push_back(line + " (allowed for " + std::to_string(row.matches) + " matches: " + allowed + ")");
            } else if ((v < b.lo || v > b.hi) && notes) {
                notes->push_back(line + " (within the widening for the sample)");
            }
        }
    }
    if (every == 1) {
        // The casual curve, level by level: no cliff.
        const SweepRow* prev = nullptr;
        for (const SweepRow& row : r.rows) {
            if (row.policy != Policy::Casual) continue;
            // Only directly neighbouring levels are compared, so a gap in the rows is not mistaken
            // for a sudden drop. A rise gives a negative drop and passes.
            if (prev && row.level == prev->level + 1) {
                const double drop = prev->winPercent - row.winPercent;
                // Both rates are sampled, and the spread of a difference of two equal, independent
                // ones is sqrt(2) times that of one. Using 50 percent takes the widest spread: for
                // 100 matches it is 12.5 * 1.41, about 17.7 points, so a drop fails above roughly
                // 32.7.
                const double slack = std::sqrt(2.0) * WinSlack(50, row.matches);
                const std::string line = "level " + std::to_string(row.level) + " casual: win % drops " +
                                         Formatted("%.1f", drop) + " points from level " + std::to_string(prev->level) +
                                         ", the target is at most 15";
                if (drop > kMaxDrop + slack) fails.push_back(line);
                else if (drop > kMaxDrop && notes) notes->push_back(line + " (within the widening for the sample)");
            }
            prev = &row;
        }
    }
    return fails;
}

std::string PlotSvg(const SweepResult& r, const std::vector<Band>& bands, const std::string& title) {
    // The two panels share the height: win rates take y 70 to 330 and lengths 400 to 660, which
    // leaves 60 below for the level numbers and the axis title.
    constexpr double W = 960, H = 720, left = 70, right = 30, top = 70;
    constexpr double panelH = 260, gap = 70;
    const double plotW = W - left - right;
    int lo = std::numeric_limits<int>::max(), hi = 0;
    // Starting at 150 keeps the 90th percentile limit set by BalanceTargets on the scale even when
    // all matches are short.
    double longest = 150;
    std::vector<Policy> policies;
    for (const SweepRow& row : r.rows) {
        lo = std::min(lo, row.level), hi = std::max(hi, row.level);
        longest = std::max(longest, row.p90Seconds);
        if (std::find(policies.begin(), policies.end(), row.policy) == policies.end()) policies.push_back(row.policy);
    }
    // Without rows the smallest level would still be the largest int, so both ends are set to 1
    // and the empty axes can be drawn.
    if (r.rows.empty()) lo = hi = 1;
    const double span = std::max(1, hi - lo);
    // Levels are drawn as columns: level L covers [L - 0.5, L + 0.5].
    auto x = [&](double level) { return left + (level - (lo - 0.5)) / (span + 1) * plotW; };
    // Rounds up to a multiple of 30 and adds one more step, so the top grid line meets the panel's
    // edge: 150 gives 180, and 160 gives 210.
    const double secMax = std::ceil(longest / 30) * 30 + 30;  // room above the 90th percentile limit
    const double winTop = top, lenTop = top + panelH + gap;
    // SVG y grows downwards, hence the 1 minus: 100 percent lands at y 70 and 0 percent at y 330.
    auto yWin = [&](double pct) { return winTop + panelH * (1 - pct / 100); };
    auto yLen = [&](double s) { return lenTop + panelH * (1 - s / secMax); };

    std::ostringstream o;
    SvgOpen(o, W, H, left, title);

    // The target bands, in each player's colour, clipped to the levels drawn.
    auto bandRect = [&](const Band& b, double y0, double y1, const char* colour) {
        // Clipping to the drawn levels also handles open ranges, whose end is the largest int. A
        // band wholly outside them comes out with from above to and is skipped.
        const double from = std::max(double(b.from), double(lo)), to = std::min(double(b.to), double(hi));
        if (from > to) return;
        o << "<rect x=\"" << x(from - 0.5) << "\" y=\"" << y0 << "\" width=\"" << x(to + 0.5) - x(from - 0.5)
          << "\" height=\"" << std::max(0.0, y1 - y0) << "\" fill=\"" << colour
          << "\" fill-opacity=\"0.13\" stroke=\"" << colour << "\" stroke-opacity=\"0.5\" stroke-dasharray=\"4 3\"/>\n";
    };
    // Bands of players without rows are passed over. Open edges are cut to 0 and 100 percent,
    // since an infinite coordinate cannot be drawn.
    for (const Band& b : bands) {
        if (std::find(policies.begin(), policies.end(), b.policy) == policies.end()) continue;
        if (b.figure == Band::Figure::Win)
            bandRect(b, yWin(std::min(100.0, b.hi)), yWin(std::max(0.0, b.lo)), PolicyColour(b.policy));
    }
    // Length targets are the same for every player: drawn once, in green (the median)
    // and as a red line over the grid (the 90th percentile).
    bool medianDrawn = false;
    for (const Band& b : bands) {
        if (std::find(policies.begin(), policies.end(), b.policy) == policies.end()) continue;
        if (b.figure == Band::Figure::Median && !medianDrawn) {
            medianDrawn = true;
            bandRect(b, yLen(std::min(secMax, b.hi)), yLen(std::max(0.0, b.lo)), "#3a9a50");
        }
    }

    // Axes, grid and labels of both panels.
    auto panel = [&](double y0, const std::string& label, double maxV, double step, auto y) {
        // The small margin keeps the topmost grid line if adding up the steps should round
        // slightly above the maximum.
        for (double v = 0; v <= maxV + 1e-9; v += step) {
            o << "<line x1=\"" << left << "\" y1=\"" << y(v) << "\" x2=\"" << W - right << "\" y2=\"" << y(v)
              << "\" stroke=\"#dddddd\"/>\n";
            o << "<text x=\"" << left - 6 << "\" y=\"" << y(v) + 4 << "\" text-anchor=\"end\">" << v << "</text>\n";
        }
        o << "<rect x=\"" << left << "\" y=\"" << y0 << "\" width=\"" << plotW << "\" height=\"" << panelH
          << "\" fill=\"none\" stroke=\"#444444\"/>\n";
        o << "<text x=\"" << left << "\" y=\"" << y0 - 8 << "\" font-weight=\"bold\">" << label << "</text>\n";
        // Thins the level numbers on wide ranges: levels 1 to 50 have a span of 49 and are
        // labelled 1, 5, 10 and so on. The first level is labelled even when it is no multiple.
        const int tick = span > 40 ? 5 : span > 15 ? 2 : 1;
        for (int l = lo; l <= hi; ++l)
            if (l == lo || l % tick == 0)
                o << "<text x=\"" << x(l) << "\" y=\"" << y0 + panelH + 16 << "\" text-anchor=\"middle\">" << l
                  << "</text>\n";
    };
    // SVG paints in document order, so the panels come after the shaded bands and before the
    // curves: the grid stays visible over the shading and the curves lie on top.
    panel(winTop, "win % per level", 100, 20, yWin);
    panel(lenTop, "median match length per level, seconds (dashed: 90th percentile)", secMax, 30, yLen);
    o << "<text x=\"" << left + plotW / 2 << "\" y=\"" << H - 12 << "\" text-anchor=\"middle\">level</text>\n";
    bool p90Drawn = false;
    for (const Band& b : bands) {
        if (std::find(policies.begin(), policies.end(), b.policy) == policies.end()) continue;
        if (b.figure == Band::Figure::P90 && !p90Drawn && std::isfinite(b.hi)) {
            p90Drawn = true;
            const double from = std::max(double(b.from), double(lo)), to = hi;
            if (from <= to)
                o << "<line x1=\"" << x(from - 0.5) << "\" y1=\"" << yLen(b.hi) << "\" x2=\"" << x(to + 0.5)
                  << "\" y2=\"" << yLen(b.hi) << "\" stroke=\"#c0392b\" stroke-dasharray=\"6 4\"/>\n"
                  << "<text x=\"" << x(to + 0.5) - 4 << "\" y=\"" << yLen(b.hi) - 4
                  << "\" text-anchor=\"end\" fill=\"#c0392b\">90th percentile limit " << b.hi << " s</text>\n";
        }
    }

    // One line per player.
    for (Policy p : policies) {
        // Each polyline takes its points in row order, so rows out of level order would make the
        // curve double back.
        std::ostringstream win, med, p90;
        for (const SweepRow& row : r.rows) {
            if (row.policy != p) continue;
            win << x(row.level) << ',' << yWin(row.winPercent) << ' ';
            med << x(row.level) << ',' << yLen(row.medianSeconds) << ' ';
            p90 << x(row.level) << ',' << yLen(row.p90Seconds) << ' ';
        }
        const char* c = PolicyColour(p);
        o << "<polyline fill=\"none\" stroke=\"" << c << "\" stroke-width=\"2.5\" points=\"" << win.str() << "\"/>\n";
        o << "<polyline fill=\"none\" stroke=\"" << c << "\" stroke-width=\"2.5\" points=\"" << med.str() << "\"/>\n";
        o << "<polyline fill=\"none\" stroke=\"" << c << "\" stroke-width=\"1.2\" stroke-dasharray=\"3 3\" points=\""
          << p90.str() << "\"/>\n";
        // Dots follow the lines so they sit on top of them. The title inside each circle is what
        // browsers show as a tooltip, with the row's exact figures.
        for (const SweepRow& row : r.rows)
            if (row.policy == p)
                o << "<circle cx=\"" << x(row.level) << "\" cy=\"" << yWin(row.winPercent) << "\" r=\"2.8\" fill=\"" << c
                  << "\"><title>level " << row.level << ' ' << PolicyName(p) << ": " << Formatted("%.1f", row.winPercent)
                  << " % of " << row.matches << ", median " << Formatted("%.1f", row.medianSeconds) << " s</title></circle>\n";
    }
    // Legend.
    double lx = left;
    for (Policy p : policies) {
        o << "<rect x=\"" << lx << "\" y=\"40\" width=\"22\" height=\"10\" fill=\"" << PolicyColour(p) << "\"/>";
        o << "<text x=\"" << lx + 28 << "\" y=\"49\">" << PolicyName(p) << "</text>\n";
        // Each entry gets a fixed 100 units, and the closing note starts where the next entry
        // would have stood.
        lx += 100;
    }
    o << "<text x=\"" << lx << "\" y=\"49\" fill=\"#555555\">shaded: the targets of each player</text>\n";
    o << "</svg>\n";
    return o.str();
}

}  // namespace tp
