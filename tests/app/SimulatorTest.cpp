#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Simulator.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/settings/PlayerPrefs.h"

namespace tp {
namespace {

// A toy match: it ends after a random number of seconds with a random winner, and
// remembers how many it played.
class Referee : public Component {
public:
    static inline thread_local Referee* Instance = nullptr;
    float endsAt = 0;
    int winner = -1;
    void Awake() override {
        Instance = this;
        endsAt = Random::Range(1.0f, 5.0f);
    }
    void OnDestroy() override { if (Instance == this) Instance = nullptr; }
    void Update() override {
        if (winner < 0 && Time::timeSinceLevelLoad() >= endsAt) {
            winner = Random::Range(0, 2);
            PlayerPrefs::SetInt("Played", PlayerPrefs::GetInt("Played") + 1);
            Invoke("Next", 0.5f);
        }
    }
    void Start() override {
        RegisterMethod("Next", [this] { scene()->RequestReload(); });
    }
};

class ToyGame : public SimGame {
public:
    Scene::Builder Builder() override {
        return [](Scene& s) { s.CreateObject("Referee")->AddComponent<Referee>(); };
    }
    int Winner(GameSession&) override { return Referee::Instance ? Referee::Instance->winner : -1; }
    bool ReadyForNextMatch(GameSession&) override { return Referee::Instance && Referee::Instance->winner < 0; }
    int Deployments(GameSession&) override { return PlayerPrefs::GetInt("Played"); }
};

SimGameFactory Toy() {
    return [] { return std::make_unique<ToyGame>(); };
}

TEST(SimulatorTest, ResultsDoNotDependOnTheNumberOfJobsOrOnProcessesAgainstThreads) {
    SimOptions o;
    o.matches = 6;
    SimSummary one = Simulate(o, 99, Toy());
    o.jobs = 3;
    SimSummary three = Simulate(o, 99, Toy());
    o.processes = false;
    SimSummary threads = Simulate(o, 99, Toy());
    EXPECT_EQ(one.resultsHash, three.resultsHash);
    EXPECT_EQ(one.resultsHash, threads.resultsHash);
    for (const MatchResult& r : three.results) EXPECT_GT(r.simulatedSeconds, r.seconds);  // the end runs on
    EXPECT_EQ(one.playerWins + one.botWins, 6);
    EXPECT_EQ(one.meanDeployments, 1);  // each match in a fresh data directory
    SimSummary other = Simulate(o, 100, Toy());
    EXPECT_NE(other.resultsHash, one.resultsHash);
}

TEST(SimulatorTest, CampaignCarriesTheDataDirectoryAcrossMatches) {
    SimOptions o;
    o.matches = 3;
    o.campaign = true;
    SimSummary s = Simulate(o, 5, Toy());
    ASSERT_EQ(s.results.size(), 3u);
    EXPECT_EQ(s.results[2].deployments, 3);
}

TEST(SimulatorTest, UnfinishedMatchesAreCountedAndJsonHasEveryKey) {
    class Never : public ToyGame {
        int Winner(GameSession&) override { return -1; }
    };
    SimOptions o;
    o.matches = 2;
    o.maxSeconds = 2;
    SimSummary s = Simulate(o, 1, [] { return std::make_unique<Never>(); });
    EXPECT_EQ(s.unfinished, 2);
    auto j = nlohmann::json::parse(FormatSummary(s, true));
    for (const char* k : {"matches", "playerWins", "botWins", "unfinished", "medianMatchSeconds", "meanDeployments",
                          "meanMerges", "meanCoins", "simSecondsPerWallSecond", "wallSeconds", "resultsHash"})
        EXPECT_TRUE(j.contains(k)) << k;
    EXPECT_DOUBLE_EQ(j["medianMatchSeconds"].get<double>(), 2.0);
}

}  // namespace
}  // namespace tp
