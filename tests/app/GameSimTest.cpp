// The real game, played headless by the autopilot: simulations and replays are
// reproducible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameHooks.h"
#include "app/GameSim.h"
#include "app/Simulator.h"

namespace tp {
namespace {
namespace fs = std::filesystem;

TEST(GameSimTest, WholeMatchesGiveTheSameResultsOnOneOrFourThreads) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    SimOptions o;
    o.matches = 4;
    o.level = 2;
    o.maxSeconds = 300;
    auto factory = [&hooks] { return std::make_unique<GameSim>(hooks); };
    SimSummary one = Simulate(o, 3, factory);
    o.jobs = 4;
    SimSummary four = Simulate(o, 3, factory);
    EXPECT_EQ(one.resultsHash, four.resultsHash);
    EXPECT_EQ(one.unfinished, 0);
    EXPECT_EQ(one.playerWins + one.botWins, 4);
    EXPECT_GT(one.meanDeployments, 0);
    EXPECT_GT(one.meanCoins, 0);
}

TEST(GameSimTest, ACampaignSpendsItsCoinsOnUpgradesBetweenMatches) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    SimOptions o;
    o.campaign = true;
    o.matches = 6;
    o.level = 2;
    o.maxSeconds = 300;
    SimSummary s = Simulate(o, 3, [&hooks] { return std::make_unique<GameSim>(hooks); });
    ASSERT_EQ(s.matches, 6);
    EXPECT_GT(s.coinsSpent, 0);
    EXPECT_GT(s.meanUpgradeLevel, 1);
    long long spent = 0;
    for (const MatchResult& r : s.results) {
        EXPECT_GE(r.coins, 0);  // earned, whatever was spent meanwhile
        spent += r.coinsSpent;
    }
    EXPECT_EQ(spent, s.coinsSpent);
}

TEST(GameSimTest, RecordedMatchReplaysToTheSameEnd) {
    fs::path dir = fs::temp_directory_path() / ("tp-game-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bin = TP_TIDEPUSH_BIN;
    auto run = [&](const std::string& args, const char* out) {
        std::string cmd = bin + " --headless " + args + " >" + (dir / out).string() + " 2>/dev/null";
        return WEXITSTATUS(std::system(cmd.c_str()));
    };
    ASSERT_EQ(run("--autoplay --seed 9 --seconds 40 --data-dir " + (dir / "data").string() + " --record " +
                      (dir / "log.json").string() + " --dump-state " + (dir / "a.json").string(),
                  "rec.txt"),
              0);
    ASSERT_EQ(run("--replay " + (dir / "log.json").string() + " --dump-state " + (dir / "b.json").string(), "rep.txt"),
              0);
    std::ifstream a(dir / "a.json"), b(dir / "b.json");
    auto ja = nlohmann::json::parse(a), jb = nlohmann::json::parse(b);
    EXPECT_EQ(ja["stateHash"], jb["stateHash"]);
    EXPECT_GE(ja["settings"].value("CurrentLevel", 0), 1) << "forty seconds decide the first level";
    EXPECT_EQ(ja["match"]["winnerId"], jb["match"]["winnerId"]);
    EXPECT_EQ(ja["frames"], jb["frames"]);
    EXPECT_EQ(ja["coins"], ja["settings"].value("CurrentScore", 0));
    EXPECT_EQ(ja["upgrades"], (nlohmann::json{{"small", 1}, {"medium", 1}, {"large", 1}}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
