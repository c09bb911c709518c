// The log: diagnostics stay off the terminal unless verbose, problems always reach
// it, and the file keeps everything within its size with one older copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

// Returns the whole file. One that can't be opened gives an empty string, so a missing log shows
// up as a failed comparison.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogTest, OnlyProblemsReachTheTerminalUnlessVerbose) {
    const struct { bool verbose; const char* expected; } cases[] = {
        {false, "error: disk full\n"},
        {true, "walk\nerror: Player not in range: 1 : 2\nerror: disk full\n"},
    };
    // Debug and Error appear only when verbose, Problem in both cases. Error and Problem lines
    // carry the "error: " prefix, Debug lines none.
    for (const auto& c : cases) {
        Log::SetVerbose(c.verbose);
        testing::internal::CaptureStderr();
        Log::Debug("walk");
        Log::Error("Player not in range: 1 : 2");
        Log::Problem("disk full");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.verbose;
    }
    // The setting is static and would otherwise stay verbose for later tests.
    Log::SetVerbose(false);
    LogCapture cap;
    Log::Problem("disk full");
    EXPECT_TRUE(cap.has("disk full", LogLevel::Error));
}

TEST(LogTest, TheFileHoldsEveryLineAndTurnsOverAtItsSize) {
    testing_support::PublisherTestDir dir;
    const auto file = dir.path() / "tidepush.log";
    ASSERT_TRUE(Log::SetFile(file.string(), 40));
    Log::SetEcho(false);
    Log::Debug("first line of text");   // 19 bytes
    Log::Error("second");               // 14
    EXPECT_EQ(Read(file), "first line of text\nerror: second\n");
    // 19 + 14 = 33 bytes are in the file and this line adds 21, making 54. The full file becomes
    // the ".1" copy and the line starts a new one, so no line is split between them.
    Log::Debug("third line, too much");  // would pass 40: the file turns over
    Log::SetEcho(true);
    Log::SetFile("");
    EXPECT_EQ(Read(file), "third line, too much\n");
    EXPECT_EQ(Read(dir.path() / "tidepush.log.1"), "first line of text\nerror: second\n");
    // The parent directories don't exist and are not created, so opening fails and the caller is
    // told by the result.
    EXPECT_FALSE(Log::SetFile((dir.path() / "no" / "such" / "dir.log").string()));
}

}  // namespace
}  // namespace tp
