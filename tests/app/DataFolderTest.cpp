// The data folder of a played run: private, claimed by one game at a time, and a
// start level that must go through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/GameHooks.h"
#include "app/PlayRun.h"
#include "app/Run.h"
#include "platform/runtime/Log.h"
#include "platform/settings/AtomicFile.h"
#include "tests/fixtures/OwnerOnly.h"
#include "tests/fixtures/ReadText.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

Options Headless(const fs::path& dataDir, int frames) {
    Options o;
    o.headless = true;
    o.seed = 3;
    o.seedGiven = true;
    o.dataDir = dataDir;
    o.frames = frames;
    return o;
}

TEST(DataFolderTest, TheFolderAndTheLogAreThePlayersAloneWhateverTheUmask) {
    testing_support::PublisherTestDir dir;
    const fs::path data = dir.path() / "share" / "tidepush";
    test::ExpectOwnerOnly(
        [&] {
            PlayRun run(Headless(data, 2), GameHooks{});
            ASSERT_FALSE(run.Configure().has_value());
            Log::Error("a line for the log");
            while (run.Frame(false)) {
            }
            run.Report();
        },
        data, data / "tidepush.log");
}

// A second game on a folder in use plays from the saved progress and never writes
// it: the first game's saves are the only ones.
TEST(DataFolderTest, ASecondGameOnAFolderInUseSaysSoAndSavesNothing) {
    testing_support::PublisherTestDir dir;
    const fs::path data = dir.path();
    {
        std::ofstream(data / "settings.json") << R"({"ints": {"CurrentLevel": 6, "Coins": 40}})";
    }
    auto first = std::make_unique<PlayRun>(Headless(data, 1000), GameHooks{});
    ASSERT_FALSE(first->Configure().has_value());
    first->session()->settings().SetInt("Coins", 41);
    const std::string saved = ReadText(data / "settings.json");

    // The second game is another process, as a second start from a desktop would be.
    const fs::path err = dir.path() / "err.txt", state = dir.path() / "state.json";
    auto second = [&] {
        const std::string cmd = std::string(TP_TIDEPUSH_BIN) + " --headless --frames 30 --seed 2 --data-dir " +
                                data.string() + " --dump-state " + state.string() + " 2>" + err.string();
        const int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << rc;
        return ReadText(err);
    };
    const std::string lines = second();
    EXPECT_NE(lines.find("another tidepush is using " + data.string()), std::string::npos) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_EQ(ReadText(data / "settings.json"), saved) << "the second game wrote the first one's save";
    const nlohmann::json dumped = nlohmann::json::parse(ReadText(state), nullptr, false);
    ASSERT_TRUE(dumped.is_object());
    EXPECT_EQ(dumped["settings"]["Coins"], 41) << "it plays from the progress as saved";

    // Once the first game has ended, the next one has the folder.
    first.reset();
    EXPECT_EQ(second(), "");
    EXPECT_NE(ReadText(data / "settings.json"), saved) << "the game after it saves again";
}

// The start level reaches the scene through the save; a folder that takes no writes
// would start another level. One line, exit 1, nothing played.
TEST(DataFolderTest, ALevelThatCannotBeStoredEndsTheRunWithOneLine) {
    testing_support::PublisherTestDir dir;
    struct NoWrites : FileSystem {
        int Open(const char* path, int flags, unsigned mode) override {
            if (flags & O_CREAT) return errno = EROFS, -1;
            return FileSystem::Open(path, flags, mode);
        }
    } readOnly;
    FileSystem* previous = AtomicFile::SetFs(&readOnly);
    Options o = Headless(dir.path(), 5);
    o.level = 5;
    ::testing::internal::CaptureStderr();
    const int rc = RunPlay(o, MakeGameHooks());
    const std::string lines = ::testing::internal::GetCapturedStderr();
    AtomicFile::SetFs(previous);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("--level 5"), std::string::npos) << lines;
}

}  // namespace
}  // namespace tp
