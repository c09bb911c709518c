// A game killed on the end card of a win keeps all the win gave: the level, the
// streak, the coins and the reward's step, saved together at the moment of the win.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameHooks.h"
#include "app/Monkey.h"
#include "app/PlayRun.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

TEST(KillSafeProgress, AGameKilledOnTheEndCardOfAWinKeepsTheRewardStep) {
    testing_support::PublisherTestDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: the autopilot wins level 4 (the first that fills a reward's bar);
        // on the end card the process is killed, so nothing of a teardown runs.
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.level = 4;
        o.seed = 11;
        o.seedGiven = true;
        o.dataDir = dir.path();
        o.frames = 60 * 600;
        PlayRun run(o, MakeGameHooks());
        if (run.Configure()) ::_exit(2);
        while (run.Frame(false)) {
            const std::string screen = ScreenOf(run);
            if (screen == "win" || screen == "rate-us") ::kill(::getpid(), SIGKILL);
            if (screen == "lose") ::_exit(3);
        }
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFEXITED(status)) << "the game ended by itself with " << WEXITSTATUS(status)
                                    << " (2 no start, 3 lost, 4 no end)";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::ifstream in(dir.path() / "settings.json");
    const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["ints"].value("CurrentLevel", -1), 4);  // level 5 next
    EXPECT_GE(saved["ints"].value("Prefs_Winning_Streak", 0), 1);
    EXPECT_GT(saved["ints"].value("CurrentScore", 0), 0);
    const nlohmann::json rewards = nlohmann::json::parse(saved["strings"].value("Prefs_Reward_Info", ""), nullptr, false);
    ASSERT_TRUE(rewards.is_object()) << saved.dump();
    int stepped = 0;
    for (const auto& r : rewards["allRewards"])
        if (r.value("Progress", 0.0) > 0.1 && r.value("Progress", 0.0) < 0.3) ++stepped;
    EXPECT_EQ(stepped, 1) << rewards.dump();
}

}  // namespace
}  // namespace tp
