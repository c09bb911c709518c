#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Simulator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include "platform/runtime/Log.h"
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
    o.jobs = 6;  // workers that start workers of their own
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

// A worker process that dies loses only the match it was playing: the others are still
// played, and the run ends, also when the dead worker had started workers of its own.
TEST(SimulatorTest, AWorkerThatDiesCostsOnlyItsMatch) {
    // The first worker to reach its second match dies (one death in the whole run).
    void* mem = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    static std::atomic<int>* claimed;
    static pid_t parent;
    claimed = new (mem) std::atomic<int>(0);
    parent = getpid();
    class Dying : public ToyGame {
        void Prepare(GameSession&, int) override {
            static int played = 0;  // in this process
            if (++played == 2 && getpid() != parent && claimed->exchange(1) == 0) _exit(3);
        }
    };
    SimOptions o;
    o.matches = 8;
    o.jobs = 3;
    LogCapture log;
    SimSummary s = Simulate(o, 4, [] { return std::make_unique<Dying>(); });
    EXPECT_EQ(claimed->load(), 1);
    EXPECT_EQ(s.matches, 8);
    EXPECT_EQ(s.unfinished, 1);
    EXPECT_EQ(s.playerWins + s.botWins, 7);
    bool told = false;
    for (const auto& line : log.lines()) told |= line.text.find("1 worker process(es) stopped early") != std::string::npos;
    EXPECT_TRUE(told);
    munmap(mem, sizeof(std::atomic<int>));
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// The summary's middle and 90th-percentile match times: of an even count the middle is
// the mean of the two middle values; the 90th percentile is the nearest rank, ceil(0.9 n).
TEST(SimulatorFigures, MedianAndNinetiethPercentileOfSmallCounts) {
    auto upTo = [](int n) {
        std::vector<double> v;
        for (int i = n; i >= 1; --i) v.push_back(i);  // unsorted on purpose
        return v;
    };
    struct Case { std::vector<double> values; double median, p90; };
    const Case cases[] = {
        {{}, 0, 0},
        {{7}, 7, 7},
        {{4, 1, 3, 2}, 2.5, 4},
        {{30, 10}, 20, 30},
        {upTo(10), 5.5, 9},
        {upTo(11), 6, 10},
        {upTo(15), 8, 14},
        {upTo(19), 10, 18},
        {upTo(20), 10.5, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.size());
        EXPECT_EQ(Median(c.values), c.median);
        EXPECT_EQ(Quantile(c.values, 0.9), c.p90);
    }
}

}  // namespace
}  // namespace tp
