#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

namespace tp {
namespace {

std::string Parse(std::vector<std::string> args, Options& o) {
    args.insert(args.begin(), "tidepush");
    return ParseOptions(args, o);
}

TEST(OptionsTest, ReadsEveryKindOfValue) {
    Options o;
    ASSERT_EQ(Parse({"--headless", "--seed", "42", "--frames=120", "--data-dir", "/tmp/x", "--cohort", "FS_Merge",
                     "--screenshot", "a.png", "--autoplay", "--autoplay-videos"},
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

    ASSERT_EQ(Parse({"sim", "--matches", "8", "--jobs", "2", "--level", "3", "--json"}, o), "");
    EXPECT_FALSE(o.autoplayVideos);
    EXPECT_EQ(o.mode, Options::Mode::Sim);
    EXPECT_EQ(o.sim.matches, 8);
    EXPECT_EQ(o.sim.jobs, 2);
    EXPECT_EQ(o.sim.level, 3);
    EXPECT_TRUE(o.sim.json);
}

TEST(OptionsTest, BadInputGivesOneLineNamingTheFlag) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown flag '--bogus' (see --help)"},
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
        {{"--frames", "2", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"sim", "--screenshot", "x.png"}, "unknown flag '--screenshot' (see --help)"},
        {{"--headless", "sim"}, "'sim' must come first: tidepush sim --matches N ..."},
    };
    for (auto& [args, want] : cases) {
        Options o;
        EXPECT_EQ(Parse(args, o), want);
    }
}

TEST(OptionsTest, ProgramExitsWithCodeTwoOnABadFlag) {
    std::string cmd = std::string(TP_TIDEPUSH_BIN) + " --nope 2>/dev/null";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    cmd = std::string(TP_TIDEPUSH_BIN) + " --version >/dev/null";
    rc = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 0);
}

}  // namespace
}  // namespace tp
