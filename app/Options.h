#pragma once
// The command line of `tidepush`: what a run is asked to do.
//
// Parsing never exits and never prints: it fills `Options` or returns one line that
// says what is wrong, and main decides (usage error: exit 2).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerModel.h"

namespace tp {

struct SimOptions {
    int matches = 1;
    int level = 1;            // as the player sees it; level index is level - 1
    bool campaign = false;
    int jobs = 1;
    /// With several jobs: matches run in worker processes (true) or threads. Both
    /// give the same results; processes share no memory, so they scale with cores.
    bool processes = true;
    double maxSeconds = 600;  // a match still running after this is "unfinished"
    bool json = false;
    /// Who plays (the first --policy); a sweep plays every one of `policies`.
    PlayerModel player;
    std::vector<Policy> policies;
    std::optional<std::string> cohort;
    /// A level sweep (--levels A-B, every `every`th level from A): one row per level
    /// and policy. 0: one level only (`level`).
    int levelFrom = 0, levelTo = 0, every = 1;
    /// Written to the store before every match when given.
    std::optional<int> streak;
    std::optional<int> upgrades;  // the upgrade level of all three sizes
    std::filesystem::path plot;   // the sweep as an SVG picture
    bool check = false;           // the sweep against the balance targets; fails on a row outside
    /// Journeys (--journeys N): N players from a fresh install, each `matches` matches in
    /// a row, for every one of `players` (one per --policy, with its own reaction).
    int journeys = 0;
    std::vector<PlayerModel> players;
    bool sweep() const { return levelFrom > 0; }
};

struct Options {
    enum class Mode { Play, Sim, Help, Version };
    Mode mode = Mode::Play;

    std::filesystem::path dataDir;     // empty: the default data directory
    std::filesystem::path contentDir;  // empty: the content built with the program
    std::optional<std::string> cohort;
    uint64_t seed = 0;
    bool seedGiven = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<int> level;  // as the player sees it (1 the first)
    std::optional<double> seconds;
    std::filesystem::path screenshot;
    std::filesystem::path events;
    std::filesystem::path record;
    std::filesystem::path replay;
    std::filesystem::path dumpState;
    std::filesystem::path accessorySheet;  // write the accessory contact sheet and stop
    std::optional<int> accessory;          // the worn set for this run (an AccessoriesType value)
    bool autoplay = false;
    bool autoplayVideos = false;  // the autopilot also takes the rewarded videos
    PlayerModel player;           // how the autopilot plays (--policy, --reaction)
    bool noReward = false;
    bool consent = false;
    /// The window's ways with advertisements in a headless run too: each waits for its
    /// close button on a card drawn over the game (the monkey's runs and their replays).
    bool windowPaths = false;
    /// --monkey N: N random events of an impatient player through the window's input.
    std::optional<long> monkey;
    bool verbose = false;
    bool fullscreen = false;
    std::string lang;  // "zh" or "en": the texts' language for this run; empty: the game's own choice
    /// --window / --size WxH: the window's (or the headless picture's) size in pixels; 0 unset.
    int width = 0, height = 0;
    SimOptions sim;
};

/// Fills `out` from argv (argv[0] is the program). Returns an empty string on
/// success, else one line naming the bad flag or value.
std::string ParseOptions(const std::vector<std::string>& args, Options& out);

/// The text `--help` prints.
std::string UsageText();

}  // namespace tp
