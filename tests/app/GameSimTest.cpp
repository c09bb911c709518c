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
#include "app/Sweep.h"
#include "core/GameSettings.h"
#include "match/LevelManager_Game.h"
#include "core/UpgradeLevels.h"

namespace tp {
namespace {
namespace fs = std::filesystem;

// The batch is played twice with options that differ only in the number of jobs, so unequal hashes
// can only come from how the matches are shared among threads.
TEST(GameSimTest, WholeMatchesGiveTheSameResultsOnOneOrFourThreads) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    SimOptions o;
    o.matches = 4;
    o.level = 4;
    o.maxSeconds = 300;
    // Each call builds a new GameSim, but all of them refer to the one hooks object, which
    // therefore has to outlive both Simulate calls.
    auto factory = [&hooks] { return std::make_unique<GameSim>(hooks); };
    SimSummary one = Simulate(o, 3, factory);
    o.jobs = 4;
    SimSummary four = Simulate(o, 3, factory);
    EXPECT_EQ(one.resultsHash, four.resultsHash);
    EXPECT_EQ(one.unfinished, 0);
    // With none unfinished, the wins of the two sides must add up to the four matches asked for.
    EXPECT_EQ(one.playerWins + one.botWins, 4);
    EXPECT_GT(one.meanDeployments, 0);
    EXPECT_GT(one.meanCoins, 0);
    EXPECT_GT(one.meanMerges, 0);  // counted from the game's merge events
}

TEST(GameSimTest, SimulatedPlayersStartFromTheirCohortStreakAndUpgrades) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    // What the store and the level manager hold when the match starts, told as the
    // match's counters.
    class Probe : public GameSim {
    public:
        using GameSim::GameSim;
        // Filled in by the factory below before the match starts; Prepare compares it by pointer,
        // so it asks for the very same table, not an equal one.
        std::shared_ptr<const LevelData> easier;
        void Prepare(GameSession& s, int level) override {
            // The base call goes first, so that the lines below read the store and the level
            // manager as its setup left them.
            GameSim::Prepare(s, level);
            easierTable_ = LevelManager_Game::Instance && LevelManager_Game::Instance->levelDataObj == easier;
            // Packs four values into one number: the streak in thousands, then one decimal digit
            // each for S, M and L, readable as long as a level stays below 10.
            state_ = GameSettings::WinningStreak() * 1000 + UpgradeLevels::GetCurrentLevel_S() * 100 +
                     UpgradeLevels::GetCurrentLevel_M() * 10 + UpgradeLevels::GetCurrentLevel_L();
        }
        // These two overrides carry the probed values out through the balance and deployments
        // fields of the match result.
        int Balance(GameSession&) override { return easierTable_; }
        int Deployments(GameSession&) override { return state_; }

    private:
        bool easierTable_ = false;
        int state_ = 0;
    };
    auto run = [&](std::optional<std::string> cohort) {
        SimOptions o;
        o.level = 12;
        // Half a second is enough, since everything checked is read in Prepare.
        o.maxSeconds = 0.5;
        o.cohort = cohort;
        return Simulate(o, 1, [&] {
                   // The setup asks for a streak of -2 and level 5 for the upgrades.
                   auto p = std::make_unique<Probe>(hooks, GameSimSetup{{}, -2, 5});
                   // Set in the runs without a cohort too, where a balance of 0 then shows that
                   // another table is in use.
                   p->easier = hooks.levelTable("Easier_Diff");
                   return p;
               }).results.at(0);
    };
    EXPECT_EQ(run("Easier_Diff").balance, 1);
    EXPECT_EQ(run(std::nullopt).balance, 0);
    // -2 * 1000 + 5 * 100 + 5 * 10 + 5 = -1445.
    EXPECT_EQ(run(std::nullopt).deployments, -2000 + 555);
    EXPECT_EQ(run(std::nullopt).level, 12);

    // Turning a level into a multiplier and back must give the same level, also for steps such as
    // 0.1f that a float cannot hold exactly.
    for (float step : {0.1f, 0.15f, 0.2f, 0.3f, 0.7f})
        for (int level : {1, 2, 5, 9, 40})
            EXPECT_EQ(UpgradeLevels::Compute(GameSim::MultiplierForLevel(level, step), step), level) << step << " " << level;
}

TEST(GameSimTest, SweepGivesOneRowPerLevelAndPlayer) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    SimOptions o;
    o.matches = 2;
    // From 1 to 3 by 2 gives levels 1 and 3; with two policies that makes four rows, level by
    // level: 1 Expert, 1 Random, 3 Expert, 3 Random.
    o.levelFrom = 1, o.levelTo = 3, o.every = 2;
    o.policies = {Policy::Expert, Policy::Random};
    o.jobs = 2;
    SweepResult r = Sweep(o, 4, [&](const PlayerModel& m) -> SimGameFactory {
        // The model is captured by value, because the reference passed in need not live as long as
        // the returned factory.
        return [&hooks, m] { return std::make_unique<GameSim>(hooks, GameSimSetup{m, {}, {}}); };
    });
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2].level, 3);
    EXPECT_EQ(r.rows[3].policy, Policy::Random);
    for (const SweepRow& row : r.rows) EXPECT_EQ(row.matches, 2);
    EXPECT_DOUBLE_EQ(r.rows[0].winPercent, 100);  // the first level is won by anyone who plays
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
    // Every win that raises the level index above 2 fills a fifth of a set's bar, the
    // autopilot pressing OK on the reward screen: after each match, one set per five
    // such wins so far, however many the tuning lets the autopilot win.
    int qualifying = 0;
    // A running count, so the results must be in the order played. Wins at levels 2 to 7 would
    // give 0, 1, 2, 3, 4, 5, and the whole-number division unlocks the first set only after the
    // sixth match.
    for (const MatchResult& r : s.results) {
        qualifying += r.winner == 1 && r.level >= 3;
        EXPECT_EQ(r.rewardsUnlocked, qualifying / 5) << "after the match at level " << r.level;
    }
    EXPECT_EQ(s.rewardsUnlocked, qualifying / 5);
}

TEST(GameSimTest, RecordedMatchReplaysToTheSameEnd) {
    // The process id keeps test processes running at the same time apart; a leftover directory of
    // the same name is cleared first.
    fs::path dir = fs::temp_directory_path() / ("tp-game-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bin = TP_TIDEPUSH_BIN;
    auto run = [&](const std::string& args, const char* out) {
        std::string cmd = bin + " --headless " + args + " >" + (dir / out).string() + " 2>/dev/null";
        // std::system returns a wait status, from which the program's own exit code has to be
        // extracted.
        return WEXITSTATUS(std::system(cmd.c_str()));
    };
    ASSERT_EQ(run("--autoplay --seed 9 --seconds 40 --data-dir " + (dir / "data").string() + " --record " +
                      (dir / "log.json").string() + " --dump-state " + (dir / "a.json").string(),
                  "rec.txt"),
              0);
    // The replay is given neither seed nor autoplay, so the match has to be driven by the log
    // alone.
    ASSERT_EQ(run("--replay " + (dir / "log.json").string() + " --dump-state " + (dir / "b.json").string(), "rep.txt"),
              0);
    std::ifstream a(dir / "a.json"), b(dir / "b.json");
    auto ja = nlohmann::json::parse(a), jb = nlohmann::json::parse(b);
    EXPECT_EQ(ja["stateHash"], jb["stateHash"]);
    // The default of 0 makes a missing key fail the check as well.
    EXPECT_GE(ja["settings"].value("CurrentLevel", 0), 1) << "forty seconds decide the first level";
    EXPECT_EQ(ja["match"]["winnerId"], jb["match"]["winnerId"]);
    EXPECT_EQ(ja["frames"], jb["frames"]);
    // Compares two places within the recorded run's dump: the coins reported and the score in its
    // settings.
    EXPECT_EQ(ja["coins"], ja["settings"].value("CurrentScore", 0));
    EXPECT_EQ(ja["upgrades"], jb["upgrades"]);
    for (const char* size : {"small", "medium", "large"}) EXPECT_GE(ja["upgrades"].value(size, 0), 1) << size;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
