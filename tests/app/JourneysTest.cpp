// Journeys: players from a fresh install, each playing its matches in a row; what the
// curve looks like to them, and the targets it is held to.
#include <gtest/gtest.h>

#include "app/GameHooks.h"
#include "app/GameSim.h"
#include "app/Journeys.h"

namespace tp {
namespace {

MatchResult Played(int level, bool won, double seconds = 60, double upgradeLevel = 1) {
    MatchResult r;
    r.level = level;
    r.winner = won ? 1 : 0;
    r.seconds = seconds;
    r.upgradeLevel = upgradeLevel;
    return r;
}

PlayerModel Player(Policy p, double reaction = 1.0) {
    PlayerModel m;
    m.policy = p;
    m.reaction = reaction;
    return m;
}

TEST(JourneysTest, ALevelLostAndPlayedAgainCountsEveryTimeItIsMet) {
    // Two journeys of four matches: one loses level 2 twice, the other gets stuck after
    // its second match (the slots after it were never played).
    const std::vector<MatchResult> slots = {
        Played(1, true, 30, 1), Played(2, false, 100, 1), Played(2, false, 120, 4.0 / 3), Played(2, true, 80, 5.0 / 3),
        Played(1, true, 40),    Played(2, true, 50),       MatchResult{},                 MatchResult{},
    };
    const JourneyBlock b = SummariseJourneys(Player(Policy::Casual), 2, 4, slots);
    ASSERT_EQ(b.rows.size(), 2u);
    EXPECT_EQ(b.rows[0].level, 1);
    EXPECT_EQ(b.rows[0].played, 2);
    EXPECT_DOUBLE_EQ(b.rows[0].winPercent, 100);
    EXPECT_EQ(b.rows[1].played, 4);
    EXPECT_DOUBLE_EQ(b.rows[1].winPercent, 50);
    EXPECT_DOUBLE_EQ(b.rows[1].medianSeconds, 90);  // of 50, 80, 100, 120
    EXPECT_DOUBLE_EQ(b.rows[1].p90Seconds, 120);
    EXPECT_EQ(b.longestLosingRun, (std::vector<int>{2, 0}));
    EXPECT_EQ(b.LevelReached(0), 3);
    EXPECT_EQ(b.LevelReached(1), 3);
    EXPECT_EQ(b.LevelAfter(0, 2), 2);
    EXPECT_EQ(b.LevelAfter(1, 10), 3);  // a journey that stopped stays where it stood
    EXPECT_EQ(b.firstSessionUpgrades, (std::vector<int>{2, 0}));
}

// A block of `journeys` identical journeys from a list of (level, won, seconds).
JourneyBlock Block(PlayerModel p, int journeys, const std::vector<MatchResult>& one) {
    std::vector<MatchResult> slots;
    for (int j = 0; j < journeys; ++j) slots.insert(slots.end(), one.begin(), one.end());
    return SummariseJourneys(p, journeys, int(one.size()), slots);
}

TEST(JourneysTest, TheCheckNamesEveryTargetMissedAndOnlyThose) {
    // Forty journeys: each wins levels 1 to 10 in order, losing level 5 `losses` times first.
    auto journey = [](int losses, double seconds, double upgradeLevel) {
        std::vector<MatchResult> v;
        for (int level = 1; level <= 10; ++level) {
            for (int k = 0; level == 5 && k < losses; ++k) v.push_back(Played(level, false, seconds, upgradeLevel));
            v.push_back(Played(level, true, seconds, upgradeLevel));
        }
        return v;
    };
    struct Case {
        const char* name;
        PlayerModel player;
        int losses;
        double seconds, upgradeLevel;
        size_t count;                    // lines
        std::vector<std::string> fails;  // the start of the first lines
    };
    const Case cases[] = {
        {"casual 1 s on target", Player(Policy::Casual, 1.0), 0, 60, 2, 0, {}},
        {"casual 1 s: a wall at level 5", Player(Policy::Casual, 1.0), 4, 60, 2, 2,
         {"casual 1 s, level 5: won 20.0 % of 200 matches", "casual 1 s: the longest losing run"}},
        {"casual 1 s: long matches, on every level", Player(Policy::Casual, 1.0), 0, 150, 2, 10,
         {"casual 1 s, level 1: the 90th-percentile match 150.0 s"}},
        {"casual 1.5 s: a slow first session, no upgrade", Player(Policy::Casual, 1.5), 5, 60, 1, 4,
         {"casual 1.5 s, level 5: won 16.7 %", "casual 1.5 s: the longest losing run",
          "casual 1.5 s: the first 10 matches reach level 6", "casual 1.5 s: the first 10 matches buy 0 upgrades"}},
        {"expert: too short, from level 3 on", Player(Policy::Expert), 0, 20, 2, 8,
         {"expert, level 3: the median match 20.0 s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JourneyResult r;
        r.blocks.push_back(Block(c.player, 40, journey(c.losses, c.seconds, c.upgradeLevel)));
        const std::vector<std::string> fails = CheckJourneys(r, 60);
        ASSERT_EQ(fails.size(), c.count) << (fails.empty() ? "" : fails.front());
        for (size_t i = 0; i < c.fails.size(); ++i) EXPECT_EQ(fails[i].rfind(c.fails[i], 0), 0u) << fails[i];
    }
    // The tutorial: the slow player must win level 1 almost always.
    JourneyResult slow;
    slow.blocks.push_back(Block(Player(Policy::Casual, 6.0), 40, {Played(1, false), Played(1, true)}));
    std::vector<std::string> notes;
    const std::vector<std::string> fails = CheckJourneys(slow, 60, &notes);
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].rfind("casual 6 s, level 1: won 50.0 % of 80 matches, the target is at least 95 %", 0), 0u);
    // The players that were not there are said to be unchecked, not failed.
    EXPECT_EQ(notes.size(), 4u);
}

TEST(JourneysTest, JourneysGiveTheSameResultsWhateverTheJobs) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    SimOptions o;
    o.journeys = 3;
    o.matches = 3;
    o.maxSeconds = 300;
    o.players = {Player(Policy::Casual, 1.0), Player(Policy::Novice)};
    auto factoryFor = [&hooks](const PlayerModel& p) -> SimGameFactory {
        return [&hooks, p] { return std::make_unique<GameSim>(hooks, GameSimSetup{p, {}, {}}); };
    };
    const JourneyResult one = PlayJourneys(o, 9, factoryFor);
    o.jobs = 4;
    const JourneyResult threads = [&] {
        SimOptions t = o;
        t.processes = false;
        return PlayJourneys(t, 9, factoryFor);
    }();
    const JourneyResult processes = PlayJourneys(o, 9, factoryFor);
    EXPECT_EQ(one.resultsHash, threads.resultsHash);
    EXPECT_EQ(one.resultsHash, processes.resultsHash);
    ASSERT_EQ(one.blocks.size(), 2u);
    for (const JourneyBlock& b : one.blocks) {
        ASSERT_EQ(b.levelAfter.size(), 3u);
        for (const std::vector<int>& after : b.levelAfter) EXPECT_EQ(after.size(), 3u);  // every match played
        ASSERT_FALSE(b.rows.empty());
        EXPECT_EQ(b.rows[0].level, 1);
        EXPECT_EQ(b.rows[0].played, 3);  // every journey starts at level 1
    }
    // The journeys of one player differ from each other (seeds of their own).
    const std::string json = FormatJourneys(one, o, 9, true);
    EXPECT_NE(json.find("\"policies\":[{\"policy\":\"casual\",\"reaction\":1.0,\"journeys\":3,\"matchesEach\":3"),
              std::string::npos)
        << json;
}

}  // namespace
}  // namespace tp
