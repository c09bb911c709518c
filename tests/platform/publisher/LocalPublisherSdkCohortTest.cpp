/*
 * Checks where the player's cohort comes from and how a menu choice is kept. A flag in the config
 * wins over the cohort stored in publisher.json, and with neither the cohort is empty. Tests write
 * or read that file directly and create new SDK instances on the same directory, so a value that
 * survives must have come from disk.
 */
#include "platform/publisher/LocalPublisherSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/runtime/Log.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

class LocalPublisherSdkCohort : public testing::Test {
protected:
    // Leaving the flag out gives nullopt, meaning no flag, which differs from a flag holding an
    // empty string.
    LocalPublisherSdk::Config config(std::optional<std::string> flag = std::nullopt) {
        LocalPublisherSdk::Config c;
        c.dataDir = dir.path();
        c.cohortFlag = std::move(flag);
        return c;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // SDK is created.
    void writeFile(const std::string& text) { std::ofstream(dir.path() / "publisher.json") << text; }
    std::string readFile() {
        std::ifstream in(dir.path() / "publisher.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testing_support::PublisherTestDir dir;
};

TEST_F(LocalPublisherSdkCohort, FlagBeatsFileBeatsNothing) {
    struct Case {
        std::optional<std::string> flag;
        std::optional<std::string> stored;
        std::string expected;
    };
    const Case cases[] = {
        {"FS_Merge", "Diff_Fever", "FS_Merge"},
        {"", "Diff_Fever", ""},  // an explicit empty flag is still a flag
        {std::nullopt, "Diff_Fever", "Diff_Fever"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored, so that the last case really starts without a
        // file. Removing a file that does not exist is no error.
        std::filesystem::remove(dir.path() / "publisher.json");
        if (c.stored) writeFile(R"({"cohort": ")" + *c.stored + R"("})");
        LocalPublisherSdk sdk(config(c.flag));
        EXPECT_EQ(sdk.PlayerCohort(), c.expected) << "flag " << c.flag.value_or("(unset)");
    }
}

// Each scope destroys its SDK before the next one is created, so the choice can only travel
// through the file. Choosing "(none)" clears the stored cohort, and it works without opening the
// menu first.
TEST_F(LocalPublisherSdkCohort, MenuChoiceSurvivesANewInstance) {
    {
        LocalPublisherSdk sdk(config());
        sdk.ShowCohortDebugMenu();
        auto menu = sdk.CurrentDialog();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->kind, LocalPublisherSdk::DialogKind::CohortMenu);
        EXPECT_EQ(menu->choices.front(), "(none)");
        EXPECT_TRUE(sdk.ChooseCohort("Easier_Diff"));
        EXPECT_FALSE(sdk.CurrentDialog());
        EXPECT_EQ(sdk.PlayerCohort(), "Easier_Diff");
    }
    // A finished save must leave no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "publisher.json.tmp"));
    {
        LocalPublisherSdk sdk(config());
        EXPECT_EQ(sdk.PlayerCohort(), "Easier_Diff");
        EXPECT_TRUE(sdk.ChooseCohort("(none)"));
    }
    LocalPublisherSdk sdk(config());
    EXPECT_EQ(sdk.PlayerCohort(), "");
}

// The choice is saved even though the flag hides it in this instance. A second instance without
// the flag then reads FS_Frequency.
TEST_F(LocalPublisherSdkCohort, FlagStillWinsAfterAMenuChoice) {
    LocalPublisherSdk sdk(config("Better_Visual"));
    EXPECT_TRUE(sdk.ChooseCohort("FS_Frequency"));
    EXPECT_EQ(sdk.PlayerCohort(), "Better_Visual");
    EXPECT_EQ(LocalPublisherSdk(config()).PlayerCohort(), "FS_Frequency");
}

// Names are matched exactly, including case. A refused choice keeps the menu open, the cohort and
// the file's bytes as they were, and logs an error.
TEST_F(LocalPublisherSdkCohort, UnknownChoiceChangesNothing) {
    writeFile(R"({"cohort": "Diff_Fever"})");
    const std::string before = readFile();
    LogCapture log;
    LocalPublisherSdk sdk(config());
    sdk.ShowCohortDebugMenu();
    EXPECT_FALSE(sdk.ChooseCohort("better_visual"));
    EXPECT_TRUE(sdk.CurrentDialog());
    EXPECT_EQ(sdk.PlayerCohort(), "Diff_Fever");
    EXPECT_EQ(readFile(), before);
    EXPECT_TRUE(log.has("cohort debug menu: unknown cohort 'better_visual'", LogLevel::Error));
}

// The three texts fail in different ways: invalid JSON, a cohort that is not a string, and a root
// that is not an object. Each gives an empty cohort and one error, and the file is not
// overwritten, so its content can still be recovered by hand.
TEST_F(LocalPublisherSdkCohort, CorruptFileIsReportedAndLeftAlone) {
    for (const std::string text : {"{not json", R"({"cohort": 3})", "[]"}) {
        writeFile(text);
        LogCapture log;
        LocalPublisherSdk sdk(config());
        EXPECT_EQ(sdk.PlayerCohort(), "") << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(readFile(), text);
    }
}

}  // namespace
}  // namespace tp
