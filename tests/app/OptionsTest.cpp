/*
 * Hands argument lists to ParseOptions and compares the text it returns with the one expected: an
 * empty string means the list was accepted, anything else is the message for the user. Accepted
 * lists are then checked through the fields of the Options object they filled. One test runs the
 * built program through the shell instead, because an exit code can only be seen from outside the
 * process. That test takes the program's path from the macro TP_TIDEPUSH_BIN, which the build has
 * to define.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>

#include "app/Options.h"

namespace tp {
namespace {

// Puts a program name in front, where argv[0] would stand, so the tests list only what a user
// types. The list is taken by value because the insert changes it.
std::string Parse(std::vector<std::string> args, Options& o) {
    args.insert(args.begin(), "tidepush");
    return ParseOptions(args, o);
}

// One Options object goes through all five parses, so each block also checks that nothing from the
// parse before it shows through.
TEST(OptionsTest, ReadsEveryKindOfValue) {
    Options o;
    // --frames=120 is joined by an equals sign while the other values stand as separate words;
    // both forms must work in one list. --autoplay and --autoplay-videos check that a flag which
    // begins like another is still told apart from it.
    ASSERT_EQ(Parse({"--headless", "--seed", "42", "--frames=120", "--data-dir", "/tmp/x", "--cohort", "FS_Merge",
                     "--screenshot", "a.png", "--autoplay", "--autoplay-videos", "--fullscreen", "--window", "720x1280", "--lang", "en"},
                    o),
              "");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.cohort, "FS_Merge");
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.autoplayVideos);
    EXPECT_TRUE(o.fullscreen);
    // 720x1280 is split at the x, width first.
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.lang, "en");

    ASSERT_EQ(Parse({"sim", "--matches", "8", "--jobs", "2", "--level", "3", "--json"}, o), "");
    // The first parse set this to true in the same object. False here means that a parse starts
    // again from the defaults instead of adding to what it finds.
    EXPECT_FALSE(o.autoplayVideos);
    EXPECT_EQ(o.mode, Options::Mode::Sim);
    EXPECT_EQ(o.sim.matches, 8);
    EXPECT_EQ(o.sim.jobs, 2);
    EXPECT_EQ(o.sim.level, 3);
    EXPECT_TRUE(o.sim.json);
    // A single --level is not a sweep; --levels or --plot, further down, makes it one.
    EXPECT_FALSE(o.sim.sweep());

    // A sweep of two players, and the cohort, streak and upgrades every match starts from.
    ASSERT_EQ(Parse({"sim", "--levels", "3-40", "--policy", "casual", "--policy", "random", "--reaction", "0.5",
                     "--cohort", "Easier_Diff", "--streak", "-2", "--upgrades", "5", "--plot", "p.svg"},
                    o),
              "");
    EXPECT_TRUE(o.sim.sweep());
    EXPECT_EQ(o.sim.levelFrom, 3);
    EXPECT_EQ(o.sim.levelTo, 40);
    // Repeated --policy flags are collected in the order given, and the first of them also becomes
    // the single player's policy.
    EXPECT_EQ(o.sim.policies, (std::vector<Policy>{Policy::Casual, Policy::Random}));
    EXPECT_EQ(o.sim.player.policy, Policy::Casual);
    EXPECT_DOUBLE_EQ(o.sim.player.reaction, 0.5);
    EXPECT_EQ(o.sim.cohort, "Easier_Diff");
    // A value with one leading dash is taken as a value. It is a following word with two dashes
    // that counts as a forgotten value.
    EXPECT_EQ(o.sim.streak, -2);
    EXPECT_EQ(o.sim.upgrades, 5);
    // Journeys: each --policy a player, with its own reaction or the --reaction given.
    ASSERT_EQ(Parse({"sim", "--journeys", "20", "--matches", "80", "--policy", "casual:1.5", "--policy", "novice",
                     "--policy", "casual", "--reaction", "2"},
                    o),
              "");
    EXPECT_EQ(o.sim.journeys, 20);
    // Casual is named twice and counts twice: players are not merged by policy, as their reactions
    // may differ (1.5 and 2 here).
    ASSERT_EQ(o.sim.players.size(), 3u);
    EXPECT_EQ(o.sim.players[0].policy, Policy::Casual);
    EXPECT_DOUBLE_EQ(o.sim.players[0].reaction, 1.5);
    EXPECT_EQ(o.sim.players[1].policy, Policy::Novice);
    // This player named no seconds of its own and gets the 2 from --reaction, although that flag
    // comes later in the list. The fallback therefore cannot be settled while --policy is being
    // read.
    EXPECT_DOUBLE_EQ(o.sim.players[2].reaction, 2);
    // A plot alone sweeps the one level asked for.
    ASSERT_EQ(Parse({"sim", "--level", "7", "--plot", "p.svg"}, o), "");
    EXPECT_EQ(o.sim.levelFrom, 7);
    EXPECT_EQ(o.sim.levelTo, 7);
}

TEST(OptionsTest, BadInputGivesOneLineNamingTheFlag) {
    // Each row holds the arguments and the whole message, so a change of wording has to be made
    // here too. The number rows keep parsing strict: a leading space, a plus sign, a hex prefix or
    // trailing letters are refused, though the C library's conversions would let several of them
    // through. 18446744073709551616 is 2^64, one more than 64 bits can hold, and 1e999 is beyond a
    // double.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown flag '--bogus' (see --help)"},
        {{"--monkey", "0"}, "--monkey needs a whole number from 1 to 1000000000, not '0'"},
        {{"--monkey", "9", "--autoplay"}, "--monkey plays alone: not with --autoplay, --replay, --frames or --seconds"},
        {{"--monkey", "9", "--replay", "x.json"}, "--monkey plays alone: not with --autoplay, --replay, --frames or --seconds"},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 1000000000, not '0'"},
        {{"--frames", "12x"}, "--frames needs a whole number from 1 to 1000000000, not '12x'"},
        {{"--seconds", "-1"}, "--seconds needs a positive number of seconds, not '-1'"},
        {{"--seconds", "nan"}, "--seconds needs a positive number of seconds, not 'nan'"},
        {{"--seconds", "0x10"}, "--seconds needs a positive number of seconds, not '0x10'"},
        {{"--seconds", " 5"}, "--seconds needs a positive number of seconds, not ' 5'"},
        {{"--seconds", "1e999"}, "--seconds needs a positive number of seconds, not '1e999'"},
        {{"sim", "--max-seconds", "+5"}, "--max-seconds needs a positive number of seconds, not '+5'"},
        {{"--frames", " 5"}, "--frames needs a whole number from 1 to 1000000000, not ' 5'"},
        {{"--seed", "0x10"}, "--seed needs a non-negative whole number, not '0x10'"},
        {{"--seed", "18446744073709551616"}, "--seed needs a non-negative whole number, not '18446744073709551616'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed needs a non-negative whole number, not '-3'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT in pixels (100 to 16384 each), not '540'"},
        {{"--window", "50x960"}, "--window needs WIDTHxHEIGHT in pixels (100 to 16384 each), not '50x960'"},
        {{"--lang", "fr"}, "--lang needs zh or en, not 'fr'"},
        {{"--lang", "zh_CN"}, "--lang needs zh or en, not 'zh_CN'"},
        {{"--frames", "2", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"sim", "--screenshot", "x.png"}, "unknown flag '--screenshot' (see --help)"},
        {{"--headless", "sim"}, "'sim' must come first: tidepush sim --matches N ..."},
        {{"sim", "--levels", "9-3"}, "--levels needs a range of levels A-B with 1 <= A <= B, not '9-3'"},
        {{"sim", "--levels", "5"}, "--levels needs a range of levels A-B with 1 <= A <= B, not '5'"},
        {{"sim", "--policy", "pro"}, "--policy needs expert, casual, novice or random (or NAME:SECONDS), not 'pro'"},
        {{"sim", "--policy", "casual:x"}, "--policy needs a reaction of 0 to 60 seconds after the colon, not 'casual:x'"},
        {{"sim", "--policy", "casual:1.5"}, "--policy NAME:SECONDS is for --journeys (use --reaction)"},
        {{"sim", "--journeys", "4", "--levels", "1-3"}, "--journeys plays each player's levels in a row: not with --levels"},
        {{"sim", "--journeys", "4", "--streak", "2"}, "--journeys start from a fresh install: not with --streak or --upgrades"},
        {{"--reaction", "-1"}, "--reaction needs a number of seconds from 0 to 60, not '-1'"},
        {{"--policy", "casual", "--policy", "random"}, "--policy can be given once outside sim"},
        {{"sim", "--levels", "1-3", "--campaign"}, "--campaign plays one level after the other: not with --levels"},
        {{"sim", "--streak", "x"}, "--streak needs a whole number from -1000 to 1000, not 'x'"},
        // A forgotten value: the next flag is not swallowed as it.
        {{"--cohort", "--headless"}, "--cohort needs a value before --headless (or give it as --cohort=VALUE)"},
        {{"sim", "--cohort", "--matches", "5"}, "--cohort needs a value before --matches (or give it as --cohort=VALUE)"},
        {{"--data-dir", "--verbose"}, "--data-dir needs a value before --verbose (or give it as --data-dir=VALUE)"},
    };
    // A fresh Options for each row keeps one refused list from colouring the next, and EXPECT lets
    // the remaining rows run after a mismatch.
    for (auto& [args, want] : cases) {
        Options o;
        EXPECT_EQ(Parse(args, o), want);
    }
}

TEST(OptionsTest, ProgramExitsWithCodeTwoOnABadFlag) {
    std::string cmd = std::string(TP_TIDEPUSH_BIN) + " --nope 2>/dev/null";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS means something only once
    // WIFEXITED has shown that the shell ended normally.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    cmd = std::string(TP_TIDEPUSH_BIN) + " --version >/dev/null";
    rc = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    // An events file that cannot be opened is a bad file given on the command line.
    char dir[] = "/tmp/tp-options-XXXXXX";
    // mkdtemp writes the real name over the six X's, which is why dir is a writable array and not
    // a pointer to a literal.
    ASSERT_NE(::mkdtemp(dir), nullptr);
    // The folder above events.jsonl does not exist, so opening the file fails whatever rights the
    // test runs with. The two frames keep the run short if it should start after all.
    cmd = std::string(TP_TIDEPUSH_BIN) + " --headless --frames 2 --data-dir " + dir + " --events " + dir +
          "/no/such/folder/events.jsonl 2>/dev/null";
    rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    std::filesystem::remove_all(dir);
}

// The counterpart of the forgotten-value rows: as two separate words this would be refused, but
// after the equals sign the rest is the value, dashes included.
TEST(OptionsTest, AValueThatBeginsWithTwoDashesIsTakenWhenJoinedByEquals) {
    Options o;
    ASSERT_EQ(Parse({"--cohort=--odd"}, o), "");
    EXPECT_EQ(o.cohort, "--odd");
}

}  // namespace
}  // namespace tp
