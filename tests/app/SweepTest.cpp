// Level sweeps: the check names the row that breaks the curve; the table, the JSON
// and the picture carry every row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Sweep.h"

namespace tp {
namespace {

// Feeds hand-made sweep rows to the checking and output functions, so no match is simulated and
// every expected number can be read from the test. Row fills in a median of 45 s, a 90th
// percentile of 80 s and 30 matches unless a case overrides them. The first test compares such
// rows with the bands from BalanceTargets and separates failures from notes; the second passes
// rows to FormatSweep and PlotSvg and examines the text they return.
SweepRow Row(int level, Policy p, double win, double median = 45, double p90 = 80, int matches = 30) {
    SweepRow r;
    r.level = level, r.policy = p, r.matches = matches, r.winPercent = win;
    r.medianSeconds = median, r.p90Seconds = p90;
    return r;
}

TEST(SweepTest, CheckNamesTheRowOutsideItsWidenedBand) {
    const std::vector<Band> bands = BalanceTargets(41);
    struct Case {
        const char* what;
        std::vector<SweepRow> rows;
        int every;
        const char* fail;  // a piece of the one failure, or null for none
        bool note;
    };
    // Sample size matters here: near 50 % the standard error is about 9.1 points for 30 matches
    // but only 3.5 for 200. The cliff cases therefore use 200 matches. The first falls from 64 to
    // 46, 18 points, and earns just a note; the second falls from 90 to 50, and its 40 points are
    // a failure.
    const Case cases[] = {
        {"on target", {Row(16, Policy::Casual, 55), Row(41, Policy::Casual, 45)}, 4, nullptr, false},
        // 30 matches: 45 % may read as low as 45 - 2.5 * 9.1 = 22.3 by chance.
        {"low, within the sample", {Row(20, Policy::Casual, 30)}, 4, nullptr, true},
        {"last row broken", {Row(41, Policy::Casual, 10)}, 4, "level 41 casual: win % 10.0", false},
        {"expert early loss", {Row(3, Policy::Expert, 60)}, 4, "level 3 expert: win % 60.0", false},
        {"too long", {Row(30, Policy::Casual, 50, 140)}, 4, "level 30 casual: median s 140.0", false},
        {"cliff", {Row(20, Policy::Casual, 64), Row(21, Policy::Casual, 46, 45, 80, 200)}, 1, nullptr, true},
        {"deep cliff", {Row(10, Policy::Casual, 90, 45, 80, 200), Row(11, Policy::Casual, 50, 45, 80, 200)}, 1,
         "level 11 casual: win % drops 40.0", false},
        {"the random player has no targets", {Row(20, Policy::Random, 0)}, 4, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SweepResult r;
        r.rows = c.rows;
        std::vector<std::string> notes;
        std::vector<std::string> fails = CheckSweep(r, bands, c.every, &notes);
        if (c.fail) {
            ASSERT_GE(fails.size(), 1u);
            EXPECT_NE(fails.front().find(c.fail), std::string::npos) << fails.front();
        } else {
            // The streamed front() is evaluated only when the expectation fails, that is when the
            // list has an element.
            EXPECT_TRUE(fails.empty()) << fails.front();
        }
        EXPECT_EQ(!notes.empty(), c.note);
    }
    // Unfinished matches are a failure even for the random player, whose win rate of 0 passed in
    // the table above. Comparing the whole vector also proves that nothing else is reported.
    SweepResult stuck;
    stuck.rows = {Row(5, Policy::Random, 0)};
    stuck.rows[0].unfinished = 2;
    EXPECT_EQ(CheckSweep(stuck, bands, 1), (std::vector<std::string>{"level 5 random: 2 matches unfinished"}));
}

TEST(SweepTest, JsonAndPlotCarryEveryRowAndPlayer) {
    SweepResult r;
    r.rows = {Row(1, Policy::Expert, 100), Row(1, Policy::Casual, 95), Row(2, Policy::Expert, 98),
              Row(2, Policy::Casual, 90)};
    SimOptions o;
    o.levelFrom = 1, o.levelTo = 2, o.matches = 30;
    o.policies = {Policy::Expert, Policy::Casual};
    o.streak = -2;
    auto j = nlohmann::json::parse(FormatSweep(r, o, 7, true));
    EXPECT_EQ(j["inputs"]["levels"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(j["inputs"]["policy"], nlohmann::json::array({"expert", "casual"}));
    EXPECT_EQ(j["inputs"]["streak"], -2);
    EXPECT_TRUE(j["inputs"]["upgrades"].is_null());
    EXPECT_EQ(j["inputs"]["seed"], 7);
    ASSERT_EQ(j["rows"].size(), 4u);
    for (const char* k : {"level", "policy", "matches", "winPercent", "medianSeconds", "p90Seconds", "deployments",
                          "merges", "unfinished"})
        EXPECT_TRUE(j["rows"][3].contains(k)) << k;
    // Index 3 is the last row put in, level 2 casual, so the output keeps the input order.
    EXPECT_EQ(j["rows"][3]["policy"], "casual");
    // One player: no policy in the rows.
    o.policies = {Policy::Expert};
    r.rows = {Row(1, Policy::Expert, 100)};
    EXPECT_FALSE(nlohmann::json::parse(FormatSweep(r, o, 7, true))["rows"][0].contains("policy"));

    // The single-player step above replaced the rows, and the line count below needs both players
    // again.
    r.rows = {Row(1, Policy::Expert, 100), Row(1, Policy::Casual, 95), Row(2, Policy::Expert, 98),
              Row(2, Policy::Casual, 90)};
    const std::string svg = PlotSvg(r, BalanceTargets(41), "a & b");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("a &amp; b"), std::string::npos);
    size_t lines = 0;
    // Stepping one past each match lets the next search move on instead of finding the same tag
    // for ever.
    for (size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 6u);  // win, median and 90th percentile for each player
    EXPECT_NE(svg.find("fill-opacity"), std::string::npos);  // the targets are shaded
}

}  // namespace
}  // namespace tp
