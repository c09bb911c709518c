/*
 * Turns the words of the command line into an Options value in two steps: a loop applies one flag
 * at a time from a table, then checks across flags refuse pairs that do not fit and fill in what
 * depends on several of them. The first word picks the table: after sim the simulation's flags
 * join the shared ones, otherwise those of play do. The table's closures write straight into the
 * caller's Options and return an error text, so the first error ends parsing with the fields set
 * so far left in place. The usage text is a separate literal, so a new flag has to be added in
 * both places.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <algorithm>
#include <map>

#include "core/AccessoriesType.h"

namespace tp {
namespace {

// Takes the whole text or nothing: from_chars stops at the first character it cannot use, so "12x"
// leaves p short of the end and fails. An empty text, a leading space or a "+" fails too, and a
// number too big for long long comes back as an error in ec. Both bounds are allowed values.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= lo && v <= hi;
}

// The unsigned from_chars knows no minus sign, so "-1" is refused instead of wrapping round to a
// huge seed. The full range up to 2^64 - 1 is accepted.
bool ParseU64(const std::string& s, uint64_t& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Decimal text and nothing else: no hexadecimal (0x10), no spaces, no sign words.
bool ParseDouble(const std::string& s, double lo, double& v) {
    // The general format takes both "1.5" and "1e3". It also reads "inf" and "nan", which the
    // isfinite test below turns away.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // The lower bound itself is refused: with lo = 0, "0" fails. Callers that want to allow 0 pass
    // -1 and test d < 0 themselves.
    return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(v) && v > lo;
}

// One flag: whether it takes a value, and what to do with it. Returns an error text
// for a bad value ("" when fine).
struct Flag {
    // Decides how the loop reads the next word: when true it is consumed as the value, when false
    // an inline "=VALUE" is an error.
    bool takesValue;
    // Gets the value's text, or "" for a flag without one. The returned text follows the flag's
    // name in the message, so it reads on from it: "--frames" + " " + "needs a whole number...".
    std::function<std::string(const std::string&)> apply;
};

}  // namespace

// Starts from a fresh Options, so nothing survives from an earlier use of `o`. --help and
// --version only set the mode and do not stop the loop: a bad flag after them is still reported,
// and of the two the later one wins.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
    o = Options{};
    size_t i = 1;
    if (args.size() > 1 && args[1] == "sim") {
        o.mode = Options::Mode::Sim;
        o.headless = true;
        i = 2;
    }
    // Fixed before the flags are read, because --help may change o.mode later. `tidepush sim
    // --help` ends in mode Help but still goes by the sim table and the sim checks.
    const bool sim = o.mode == Options::Mode::Sim;

    // Makes a handler that writes to one path field. It keeps a reference to that field of `o`,
    // which outlives the table since the table is local to this call. An empty value can come from
    // "--record=" and is refused, because an empty path means "not given" in Options.
    auto path = [](std::filesystem::path& dst) {
        return [&dst](const std::string& v) -> std::string {
            if (v.empty()) return "needs a path";
            dst = v;
            return "";
        };
    };
    // Makes a handler for a whole number from 1 to hi. The default hi of 1000000000 is below the
    // largest 32-bit int, so the cast to int loses nothing; a larger hi would need a wider setter.
    // The handler holds its own copy of the setter.
    auto positiveInt = [](auto setter, long long hi = 1000000000) {
        return [setter, hi](const std::string& v) -> std::string {
            long long n;
            if (!ParseInt(v, 1, hi, n)) return "needs a whole number from 1 to " + std::to_string(hi) + ", not '" + v + "'";
            setter(int(n));
            return "";
        };
    };
    // As positiveInt, for a fraction of seconds: 0 is refused because the bound passed to
    // ParseDouble is exclusive, while 0.5 is fine.
    auto positiveSeconds = [](auto setter) {
        return [setter](const std::string& v) -> std::string {
            double d;
            if (!ParseDouble(v, 0, d)) return "needs a positive number of seconds, not '" + v + "'";
            setter(d);
            return "";
        };
    };
    auto on = [](bool& b) { return [&b](const std::string&) { b = true; return std::string(); }; };

    // The flags both modes know. The handlers capture `o` by reference, so the table must not
    // outlive this call. The mode's own flags are inserted below; insert keeps an entry that is
    // already there, so a name listed here cannot be redefined further down.
    std::map<std::string, Flag> flags = {
        {"--help", {false, [&](const std::string&) { o.mode = Options::Mode::Help; return std::string(); }}},
        {"-h", {false, [&](const std::string&) { o.mode = Options::Mode::Help; return std::string(); }}},
        {"--data-dir", {true, path(o.dataDir)}},
        {"--content", {true, path(o.contentDir)}},
        {"--seed", {true, [&](const std::string& v) -> std::string {
             if (!ParseU64(v, o.seed)) return "needs a non-negative whole number, not '" + v + "'";
             // Tells a given seed of 0 from no seed at all, since the field's default is 0 too.
             o.seedGiven = true;
             return "";
         }}},
        {"--events", {true, path(o.events)}},
        {"--verbose", {false, on(o.verbose)}},
        {"--autoplay-videos", {false, on(o.autoplayVideos)}},
        {"--policy", {true, [&](const std::string& v) -> std::string {
             // NAME, or NAME:SECONDS for a player with its own reaction time (journeys).
             const size_t colon = v.find(':');
             // Without a colon, find returns npos and substr takes the whole text. "casual:1.5"
             // gives the name "casual" here and the reaction "1.5" below.
             std::optional<Policy> p = PolicyFromName(v.substr(0, colon));
             if (!p) return "needs expert, casual, novice or random (or NAME:SECONDS), not '" + v + "'";
             PlayerModel player;
             player.policy = *p;
             player.reaction = -1;  // the --reaction given, filled in at the end
             if (colon != std::string::npos) {
                 double d;
                 // The bound of -1 lets 0 through ParseDouble; the test of d then cuts the range
                 // to 0 to 60, both included.
                 if (!ParseDouble(v.substr(colon + 1), -1, d) || d < 0 || d > 60)
                     return "needs a reaction of 0 to 60 seconds after the colon, not '" + v + "'";
                 player.reaction = d;
             }
             o.sim.players.push_back(player);
             // `players` keeps every --policy, `policies` only the distinct names in the order
             // given. "casual:1" and "casual:2" make two players but one policy.
             if (std::find(o.sim.policies.begin(), o.sim.policies.end(), *p) == o.sim.policies.end())
                 o.sim.policies.push_back(*p);
             return "";
         }}},
        {"--reaction", {true, [&](const std::string& v) -> std::string {
             double d;
             if (!ParseDouble(v, -1, d) || d < 0 || d > 60)
                 return "needs a number of seconds from 0 to 60, not '" + v + "'";
             o.player.reaction = d;
             return "";
         }}},
    };
    // From here the two modes part. A flag of the other mode is not in the table, so it is
    // reported as unknown. --level and --cohort exist in both but go to different fields.
    if (!sim) {
        flags.insert({"--version", {false, [&](const std::string&) { o.mode = Options::Mode::Version; return std::string(); }}});
        flags.insert({"--cohort", {true, [&](const std::string& v) { o.cohort = v; return std::string(); }}});
        flags.insert({"--headless", {false, on(o.headless)}});
        flags.insert({"--frames", {true, positiveInt([&](int n) { o.frames = n; })}});
        flags.insert({"--seconds", {true, positiveSeconds([&](double d) { o.seconds = d; })}});
        flags.insert({"--screenshot", {true, path(o.screenshot)}});
        flags.insert({"--level", {true, positiveInt([&](int n) { o.level = n; }, 100000)}});
        flags.insert({"--record", {true, path(o.record)}});
        flags.insert({"--replay", {true, path(o.replay)}});
        flags.insert({"--dump-state", {true, path(o.dumpState)}});
        flags.insert({"--accessory-sheet", {true, path(o.accessorySheet)}});
        flags.insert({"--accessory", {true, [&](const std::string& v) -> std::string {
             if (auto id = AccessoriesFromName(v)) {
                 o.accessory = int(*id);
                 return "";
             }
             // The list in the message is built from the name table, so it follows a change there
             // without an edit here.
             std::string names;
             for (const char* n : kAccessoriesNames) names += names.empty() ? n : std::string(", ") + n;
             return "needs one of " + names + ", not '" + v + "'";
         }}});
        flags.insert({"--autoplay", {false, on(o.autoplay)}});
        flags.insert({"--monkey", {true, positiveInt([&](int n) { o.monkey = n; })}});
        flags.insert({"--fullscreen", {false, on(o.fullscreen)}});
        flags.insert({"--lang", {true, [&](const std::string& v) -> std::string {
             if (v != "zh" && v != "en") return "needs zh or en, not '" + v + "'";
             o.lang = v;
             return "";
         }}});
        // Splits at the first "x": "540x960" gives 540 and 960, while "540x960x2" fails because
        // "960x2" is not a whole number. Width and height are written only when both are good.
        // --window and --size share this handler and its fields, so the later one wins.
        auto size = [&](const std::string& v) -> std::string {
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 100, 16384, w) ||
                !ParseInt(v.substr(x + 1), 100, 16384, h))
                return "needs WIDTHxHEIGHT in pixels (100 to 16384 each), not '" + v + "'";
            o.width = int(w);
            o.height = int(h);
            return "";
        };
        flags.insert({"--window", {true, size}});
        flags.insert({"--size", {true, size}});
        flags.insert({"--no-reward", {false, on(o.noReward)}});
        flags.insert({"--consent", {false, on(o.consent)}});
    } else {
        flags.insert({"--matches", {true, positiveInt([&](int n) { o.sim.matches = n; }, 1000000)}});
        flags.insert({"--level", {true, positiveInt([&](int n) { o.sim.level = n; }, 100000)}});
        flags.insert({"--jobs", {true, positiveInt([&](int n) { o.sim.jobs = n; }, 256)}});
        flags.insert({"--max-seconds", {true, positiveSeconds([&](double d) { o.sim.maxSeconds = d; })}});
        flags.insert({"--campaign", {false, on(o.sim.campaign)}});
        flags.insert({"--journeys", {true, positiveInt([&](int n) { o.sim.journeys = n; }, 100000)}});
        flags.insert({"--json", {false, on(o.sim.json)}});
        // Written to both the run's cohort and the simulation's, so the two agree in sim mode.
        flags.insert({"--cohort", {true, [&](const std::string& v) { o.cohort = o.sim.cohort = v; return std::string(); }}});
        flags.insert({"--levels", {true, [&](const std::string& v) -> std::string {
             const size_t dash = v.find('-');
             long long a = 0, b = 0;
             // "3-9" gives 3 and 9, and "5-5" is a range of one level. A leading dash leaves an
             // empty first part, which ParseInt refuses. The minimum of 1 matters: sweep() takes
             // levelFrom > 0 as the sign that a range was given.
             if (dash == std::string::npos || !ParseInt(v.substr(0, dash), 1, 100000, a) ||
                 !ParseInt(v.substr(dash + 1), 1, 100000, b) || b < a)
                 return "needs a range of levels A-B with 1 <= A <= B, not '" + v + "'";
             o.sim.levelFrom = int(a), o.sim.levelTo = int(b);
             return "";
         }}});
        flags.insert({"--every", {true, positiveInt([&](int n) { o.sim.every = n; }, 1000)}});
        flags.insert({"--streak", {true, [&](const std::string& v) -> std::string {
             long long n;
             // The one whole number here that may be negative or 0. The field is optional, so a
             // streak of 0 still counts as given.
             if (!ParseInt(v, -1000, 1000, n)) return "needs a whole number from -1000 to 1000, not '" + v + "'";
             o.sim.streak = int(n);
             return "";
         }}});
        flags.insert({"--upgrades", {true, positiveInt([&](int n) { o.sim.upgrades = n; }, 100)}});
        flags.insert({"--plot", {true, path(o.sim.plot)}});
        flags.insert({"--check", {false, on(o.sim.check)}});
    }

    for (; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only names that begin with "--" are split, at the first "=", so "--cohort=a=b" has the
        // value "a=b". The flag inlineValue is needed because "--cohort=" gives an empty value,
        // which must not make the loop take the next word.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = flags.find(name);
        if (it == flags.end()) {
            // Reached when sim stands where a flag is expected, as in `tidepush --verbose sim`. By
            // then the table for play has been built, so the mode can no longer change.
            if (name == "sim") return "'sim' must come first: tidepush sim --matches N ...";
            return "unknown " + std::string(name.rfind("-", 0) == 0 ? "flag" : "argument") + " '" + name +
                   "' (see --help)";
        }
        if (it->second.takesValue) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) return name + " needs a value";
                // "--cohort --headless" forgot the value: the next flag is not taken as it
                // (a value that does begin with "--" can be given as --flag=value).
                if (args[i + 1].rfind("--", 0) == 0)
                    return name + " needs a value before " + args[i + 1] + " (or give it as " + name + "=VALUE)";
                // Steps past the value so that the loop does not read it as a flag. Only a double
                // dash is stopped above, so "--streak -3" passes -3 as its value.
                value = args[++i];
            }
            if (std::string err = it->second.apply(value); !err.empty()) return name + " " + err;
        } else {
            if (inlineValue) return name + " takes no value";
            // The returned text can be dropped: the handlers of flags without a value return an
            // empty one.
            it->second.apply("");
        }
    }
    // The checks across flags wait until all words are read, so the order of the flags does not
    // matter. frames, seconds and monkey are optionals: these tests ask whether the flag was
    // given, not what its value is.
    if (o.frames && o.seconds) return "--frames and --seconds cannot be used together";
    if (!o.record.empty() && !o.replay.empty()) return "--record and --replay cannot be used together";
    if (o.monkey && (o.autoplay || !o.replay.empty() || o.frames || o.seconds))
        return "--monkey plays alone: not with --autoplay, --replay, --frames or --seconds";
    if (!sim && o.sim.policies.size() > 1) return "--policy can be given once outside sim";
    // The first --policy also becomes the autopilot's policy; without one, o.player keeps its
    // default.
    if (!o.sim.policies.empty()) o.player.policy = o.sim.policies.front();
    // A reaction of 0 or more can only come from NAME:SECONDS at this point, since a plain NAME
    // left -1. The test has to run before the loop below replaces those -1 marks.
    if (std::any_of(o.sim.players.begin(), o.sim.players.end(), [](const PlayerModel& p) { return p.reaction >= 0; })) {
        if (!sim) return "--policy NAME:SECONDS is for sim --journeys (use --reaction)";
        if (o.sim.journeys == 0) return "--policy NAME:SECONDS is for --journeys (use --reaction)";
    }
    o.player.videos = o.autoplayVideos;
    if (sim) {
        // Without --policy the simulation still has one player, a copy of o.player with its
        // --reaction.
        if (o.sim.players.empty()) o.sim.players.push_back(o.player);
        for (PlayerModel& p : o.sim.players) {
            // "--policy novice --policy casual:1.5 --reaction 2" gives the novice 2 s and leaves
            // the casual player 1.5 s, wherever --reaction stood on the line.
            if (p.reaction < 0) p.reaction = o.player.reaction;
            p.videos = o.autoplayVideos;
        }
        // Journeys return from inside this block, so --check or --plot with them does not turn
        // into a one-level sweep below. An explicit "--level 1" passes, as it equals the default.
        if (o.sim.journeys > 0) {
            if (o.sim.sweep()) return "--journeys plays each player's levels in a row: not with --levels";
            if (o.sim.campaign) return "--journeys are campaigns already: not with --campaign";
            // Tests whether the flags were given: "--streak 0" is refused too.
            if (o.sim.streak || o.sim.upgrades)
                return "--journeys start from a fresh install: not with --streak or --upgrades";
            if (o.sim.level != 1) return "--journeys start at level 1: not with --level";
            o.sim.player = o.player;
            return "";
        }
        // Outside journeys, `policies` holds at least one entry from here on.
        if (o.sim.policies.empty()) o.sim.policies.push_back(o.player.policy);
        o.sim.player = o.player;
        // Several players, a plot or a check make a sweep, of the one level if no range is given.
        if (!o.sim.sweep() && (o.sim.policies.size() > 1 || !o.sim.plot.empty() || o.sim.check))
            o.sim.levelFrom = o.sim.levelTo = o.sim.level;
        // Comes after the implied sweep above, so --campaign is refused with --check, --plot or
        // several policies as well as with --levels.
        if (o.sim.sweep() && o.sim.campaign) return "--campaign plays one level after the other: not with --levels";
    }
    return "";
}

// One raw literal, printed as it stands, line breaks and indentation included. It ends at the
// first closing parenthesis directly followed by a double quote, so the text must not contain that
// pair. Defaults, limits and the accessory names are typed in by hand here and do not follow the
// code above.
std::string UsageText() {
    return R"(tidepush: a lane battle game. Drag your troops onto the lanes, shove the other side into the water.

usage: tidepush [flags]                play in a window (or headless with --headless)
       tidepush sim --matches N [...]  simulate whole matches headless and print a table

flags:
  --data-dir DIR     where the settings and publisher files live
                     (default $XDG_DATA_HOME/tidepush or ~/.local/share/tidepush)
  --content DIR      the content folder (default: the one built with the program)
  --seed N           seed of the random source (default: from the clock)
  --level N          start at level N (1 the first): stored before the scene loads
  --cohort NAME      the player cohort for this run
  --headless         no window: draw offscreen on a virtual clock of 1/60 s per frame
  --frames N         stop after N frames
  --seconds S        stop after S seconds (virtual seconds when headless)
  --fullscreen       start in fullscreen (F11 or Alt+Enter switches while playing)
  --lang zh|en       the language of the game's texts (default: as set in the game,
                     else the system's: LC_ALL, LC_MESSAGES or LANG beginning with zh
                     is Chinese, anything else English)
  --window WxH       the window's size in pixels (default: as it was left, else 540x960)
  --size WxH         the same for a headless picture (default 540x960)
  --screenshot FILE  write a PNG of the last frame
  --autoplay         the local side is played by the autopilot through the pointer
  --autoplay-videos  the autopilot also watches the triple-coins and upgrade videos
                     (also for sim)
  --policy P         how the autopilot plays (also for sim): expert (default), casual
                     (the same choices after a reaction time, a person's drag), novice
                     (a casual player who is slow at times and makes mistakes), random
  --reaction S       the casual and random players' reaction time (default 1.0 s)
  --monkey N         N events of a random, impatient player: taps, drags, keys, focus
                     changes, idles and restarts through the window's input; a fault
                     (crash, sanitizer report, a screen stuck) stops it with an input
                     log for --replay (--record FILE, else monkey-SEED.json)
  --record FILE      write the run's input log
  --replay FILE      play an input log back
  --dump-state FILE  write the settings store and the match as JSON at exit
  --accessory NAME   the troops wear this accessory set for the run (Baseball, Gentle,
                     Pirate, Police, SuperBowl, Default, Pilot, Cowboy, Egypt, Fire,
                     Glad, India; None for bare heads)
  --accessory-sheet FILE  write a PNG of every accessory set on Small troops and stop
                     (1080x1920, or --size)
  --events FILE      write every publisher SDK call as one JSON line
  --no-reward        rewarded videos never reward
  --consent          consent rules apply to this player
  --verbose          debug log lines on stderr
  --version          print the version
  --help             print this text

sim flags:
  --matches N        matches to play (default 1)
  --level N          the level to play, 1 for the first (default 1)
  --campaign         play the matches in a row through one data directory
  --journeys N       N players from a fresh install, each --matches M matches in a row
                     (coins, upgrades, streak and rewards carried), per --policy; a
                     --policy may carry its own reaction: --policy casual:1.5.
                     With --check: the journey targets; with --plot: level reached
                     against matches played and the win % per level met on the way
  --jobs J           threads (results do not depend on it)
  --seed S           the first match's seed
  --max-seconds T    a match longer than T game seconds counts as unfinished (default 600)
  --json             print one JSON object instead of the table
  --cohort NAME      the player cohort of every simulated player
  --levels A-B       sweep: play every level from A to B, one row per level and policy
                     (--policy may be given several times)
  --every K          sweep only every Kth level from A
  --streak K         the winning streak (negative: losing) stored before each match
  --upgrades L       the upgrade level of all three sizes stored before each match
  --plot FILE.svg    draw the sweep: win % and median length per level, target bands shaded
  --check            compare the sweep with the balance targets (bands widened for the
                     number of matches); exit 1 naming every row outside its band

exit codes: 0 fine, 1 failure while running, 2 bad command line, 3 bad content
)";
}

}  // namespace tp
