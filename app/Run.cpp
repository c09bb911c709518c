/*
 * Turns parsed options into one run of the program and its exit code. Play mode draws the
 * accessory sheet, hands over to the monkey, or steps a PlayRun frame by frame until it stops and
 * reports. Simulation mode loads the content, builds game factories from player models, and sends
 * them through journeys, a single batch or a sweep. Tables go to stdout, while progress, errors
 * and check verdicts go to stderr, so the output can be piped. Unloadable content gives 3, and a
 * failed write or missed target gives 1.
 */
#include "app/Run.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <variant>

#include "app/GameSession.h"
#include "app/GameSim.h"
#include "app/Monkey.h"
#include "app/PlayRun.h"
#include "app/Journeys.h"
#include "app/Simulator.h"
#include "app/Sweep.h"
#include "app/TextFormat.h"
#include "platform/settings/AtomicFile.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace tp {

// Builds the dump in a fixed order, because the closing hash covers the serialized text: moving or
// adding a key changes stateHash even when the game state is the same.
nlohmann::ordered_json DumpState(GameSession& session, const GameHooks& hooks) {
    nlohmann::ordered_json j;
    // Every key in the store, flat: ints and floats as numbers, strings as strings.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    // Keys() is in key order without repeats: append, rather than let ordered_json
    // search the object for every key.
    auto& members = settings.get_ref<nlohmann::ordered_json::object_t&>();
    for (const auto& e : session.settings().Keys())
        std::visit([&](const auto& v) { members.Container::emplace_back(e.key, v); }, e.value);
    j["settings"] = std::move(settings);
    j["match"] = hooks.dumpMatch ? hooks.dumpMatch(session.scene()) : nlohmann::ordered_json::object();
    if (hooks.dumpProgress) {
        // The named copy keeps the JSON alive while items() refers to it; looping over the hook's
        // temporary directly would leave the loop with a dangling reference.
        const nlohmann::ordered_json progress = hooks.dumpProgress();
        // Progress keys land at the top level, so one called "settings" or "match" would replace
        // that section, while "frames", "gameSeconds" and "stateHash" are assigned later and win.
        for (const auto& [key, value] : progress.items()) j[key] = value;
    }
    j["frames"] = Time::frameCount();
    j["gameSeconds"] = Time::timeAsDouble();
    // The right side of an assignment is evaluated first, so the dump being hashed does not yet
    // contain the stateHash key.
    j["stateHash"] = HexHash(Fnv1a(j.dump()));
    return j;
}

namespace {

/// The accessory contact sheet: its own scene in memory, drawn once at the full frame
/// (or at --size, for a look at phone size).
int RunAccessorySheet(const Options& o, const GameHooks& hooks) {
    std::string error;
    if (hooks.loadContent && !hooks.loadContent(o.contentDir, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 3;
    }
    Display::Options dopt;
    dopt.headless = true;
    dopt.keepLastFrame = true;
    dopt.width = o.width > 0 ? o.width : 1080;  // the full frame, so small pieces can be judged
    dopt.height = o.height > 0 ? o.height : 1920;
    Display display(dopt);
    if (!display.ok()) {
        std::fprintf(stderr, "tidepush: cannot draw offscreen: %s\n", display.error().c_str());
        return 1;
    }
    Display::SetCurrent(&display);
    // Declared between the display and the session, so on every return the session is torn down
    // first with the display still current, then the pointer is cleared, then the display dies.
    struct ResetDisplay { ~ResetDisplay() { Display::SetCurrent(nullptr); } } resetDisplay;
    GameSession::Config cfg;  // in memory: the sheet touches no saved data
    cfg.seed = 1;
    GameSession session(cfg, [&](Scene& s) {
        s.GetSystem<RenderSystem>();
        if (hooks.accessorySheet) hooks.accessorySheet(s);
    });
    if (!session.ok()) {
        std::fprintf(stderr, "tidepush: %s\n", session.error().c_str());
        return 1;
    }
    // Three steps of 1/60 s, with only the last (i == 2) asking for drawing; keepLastFrame holds
    // that picture for the screenshot below.
    for (int i = 0; i < 3; ++i) session.Frame(1.0 / 60, i == 2);
    if (!display.SaveScreenshot(o.accessorySheet.string())) {
        std::fprintf(stderr, "tidepush: cannot write the accessory sheet %s: %s\n", o.accessorySheet.string().c_str(),
                     display.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunPlay(const Options& o, const GameHooks& hooks) {
    if (!o.accessorySheet.empty()) return RunAccessorySheet(o, hooks);
    if (o.monkey) return RunMonkey(o, hooks);
    PlayRun run(o, hooks);
    // A value here is an exit code that ends the run before its first frame; an empty optional
    // means play on.
    if (std::optional<int> rc = run.Configure()) return *rc;
    // A monkey's log is played back under the monkey's watch, to the same fault.
    if (run.replaying() && run.replayLog().flags.count("monkey")) {
        MonkeyWatch watch(run);
        for (bool more = true; more;) {
            // The result is kept rather than tested at once, so the watch also checks the final
            // frame, and a fault there returns 1 instead of the normal report.
            more = run.Frame();
            if (std::string stuck = watch.Check(run); !stuck.empty()) {
                std::fprintf(stderr, "replay: FAULT at frame %ld: %s\nreplay: the last clicks: %s\n", run.frame(),
                             stuck.c_str(), watch.LastClicks().c_str());
                return 1;
            }
        }
        return run.Report();
    }
    while (run.Frame()) {
    }
    return run.Report();
}

namespace {
int RunJourneys(const Options& o, uint64_t seed, const std::function<SimGameFactory(const PlayerModel&)>& factoryFor,
                const std::function<void(int, int)>& progress) {
    const JourneyResult r = PlayJourneys(o.sim, seed, factoryFor, progress);
    // Blanks the progress line with 40 spaces and returns the cursor, so the table does not start
    // behind leftover text.
    if (isatty(fileno(stderr))) std::fprintf(stderr, "\r%40s\r", "");
    std::fputs(FormatJourneys(r, o.sim, seed, o.sim.json).c_str(), stdout);
    // Flushed before anything more goes to stderr, so the table comes ahead of the verdicts when
    // both streams share a terminal.
    std::fflush(stdout);
    if (!o.sim.plot.empty()) {
        std::string title = std::to_string(o.sim.journeys) + " journeys of " + std::to_string(o.sim.matches) +
                            " matches from a fresh install, seed " + std::to_string(seed);
        if (o.sim.cohort) title += ", cohort " + *o.sim.cohort;
        std::string why;
        // The plot is written before the check, so a run that misses its targets still leaves its
        // picture; a failed write returns 1 and skips the check.
        if (!AtomicFile::Write(o.sim.plot, JourneyPlotSvg(r, title), why, 0644)) {
            std::fprintf(stderr, "tidepush: cannot write %s (%s)\n", o.sim.plot.string().c_str(), why.c_str());
            return 1;
        }
    }
    if (!o.sim.check) return 0;
    std::vector<std::string> notes;
    const std::vector<std::string> fails = CheckJourneys(r, 60, &notes);
    // Near misses are only printed; the exit code depends on the fails list alone.
    for (const std::string& n : notes) std::fprintf(stderr, "journeys: near: %s\n", n.c_str());
    for (const std::string& f : fails) std::fprintf(stderr, "journeys: FAIL: %s\n", f.c_str());
    if (!fails.empty()) return 1;
    std::fprintf(stderr, "journeys: every target met\n");
    return 0;
}
}  // namespace

int RunSim(const Options& o, const GameHooks& hooks) {
    std::string error;
    if (hooks.loadContent && !hooks.loadContent(o.contentDir, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 3;
    }
    Log::SetVerbose(false);
    Log::SetEcho(o.verbose);  // thousands of matches: their diagnostic lines would drown the table
    const bool tty = isatty(fileno(stderr));
    auto progress = [tty](int done, int total) {
        if (tty) std::fprintf(stderr, "\rsim: %d/%d matches", done, total), std::fflush(stderr);
    };
    // Without a given seed the run uses 1, so repeated runs derive the same match seeds.
    const uint64_t seed = o.seedGiven ? o.seed : 1;
    auto factoryFor = [&hooks, &o](const PlayerModel& player) -> SimGameFactory {
        GameSimSetup setup{player, o.sim.streak, o.sim.upgrades};
        // Each factory carries its own setup but only a reference to the hooks, which must outlive
        // it; each call makes a new GameSim.
        return [&hooks, setup] { return std::make_unique<GameSim>(hooks, setup); };
    };
    if (o.sim.journeys > 0) return RunJourneys(o, seed, factoryFor, progress);
    if (!o.sim.sweep()) {
        SimSummary sum = Simulate(o.sim, seed, factoryFor(o.sim.player), progress);
        if (tty) std::fprintf(stderr, "\r%40s\r", "");
        std::fputs(FormatSummary(sum, o.sim.json).c_str(), stdout);
        return 0;
    }

    SweepResult sweep = Sweep(o.sim, seed, factoryFor, progress);
    if (tty) std::fprintf(stderr, "\r%40s\r", "");
    std::fputs(FormatSweep(sweep, o.sim, seed, o.sim.json).c_str(), stdout);
    std::fflush(stdout);
    // The last row of the table serves every level from the one after the row before it.
    int lastRowFrom = 1;
    const std::shared_ptr<const LevelData> table = hooks.levelTable ? hooks.levelTable(o.sim.cohort.value_or("")) : nullptr;
    // With maxLevel 5, 10 and 20 the loop reads the first two rows and gives 6, then 11. The last
    // row's own maxLevel is not read, and a table of one row or none leaves 1. Writing i + 1 <
    // size() avoids an unsigned size() - 1 wrapping on an empty list.
    if (table)
        for (size_t i = 0; i + 1 < table->m_levelDataList.size(); ++i)
            lastRowFrom = std::max(lastRowFrom, table->m_levelDataList[i].maxLevel + 1);
    // Compares pointers, not contents: this holds only while the hook returns the same table
    // object for repeated requests, and any cohort served by that object counts as easier.
    const bool easier = table && hooks.levelTable && table == hooks.levelTable("Easier_Diff");
    const std::vector<Band> bands = BalanceTargets(lastRowFrom, easier);
    if (!o.sim.plot.empty()) {
        std::string title = std::string(easier ? "easier table" : "normal table") +
                            ", " + std::to_string(o.sim.matches) + " matches per row, seed " + std::to_string(seed);
        if (o.sim.streak) title += ", streak " + std::to_string(*o.sim.streak);
        if (o.sim.upgrades) title += ", upgrade level " + std::to_string(*o.sim.upgrades);
        std::string why;
        // Plot and check share the same bands, so the drawn targets are the ones the rows are
        // judged by.
        if (!AtomicFile::Write(o.sim.plot, PlotSvg(sweep, bands, title), why, 0644)) {
            std::fprintf(stderr, "tidepush: cannot write %s (%s)\n", o.sim.plot.string().c_str(), why.c_str());
            return 1;
        }
    }
    if (o.sim.check) {
        std::vector<std::string> notes;
        const std::vector<std::string> fails = CheckSweep(sweep, bands, o.sim.every, &notes);
        for (const std::string& n : notes) std::fprintf(stderr, "balance: near: %s\n", n.c_str());
        for (const std::string& f : fails) std::fprintf(stderr, "balance: FAIL: %s\n", f.c_str());
        if (!fails.empty()) return 1;
        std::fprintf(stderr, "balance: every row within its targets (%zu rows)\n", sweep.rows.size());
    }
    return 0;
}

}  // namespace tp
