// Whole matches headless, the figures the simulator is judged by, in one run:
//  - BM_ReferenceMatch/L: matches of level L on this thread: simulated seconds per
//    wall second, and the scene's objects two seconds in and at the end;
//  - BM_GameOverBarePhysics/L: the simulator's matches of level L on one job against
//    the same matches' physics alone in bare Box2D (BarePhysics.h): the game's world
//    copied every ten steps, each copy rebuilt and stepped in a fresh b2World. Rounds
//    of the game and of its bare physics take turns; `game_over_bare` is the median
//    of the game's rounds over the median of the bare ones, in processor time (goal:
//    at most 1.5);
//  - BM_Scaling/J: 60 matches of level 24 on J jobs (worker processes): matches per
//    second, and that over J times the one-job figure (1.0 is linear); beside it the
//    most that the matches' uneven lengths leave: the one-job run's match times dealt
//    in match order to whichever of J workers is free first, their sum over J times
//    the longest worker's (bound_of_linear).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/GameHooks.h"
#include "app/GameSession.h"
#include "app/GameSim.h"
#include "app/Simulator.h"
#include "BarePhysics.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace {

using namespace tp;

constexpr double kMaxSeconds = 600;
constexpr int kScalingLevel = 24;  // three large lanes and obstacles: the busiest row

bool LoadGame(benchmark::State& state, GameHooks& hooks) {
    Log::SetEcho(false);
    hooks = MakeGameHooks();
    std::string err;
    if (hooks.loadContent && !hooks.loadContent("", &err)) {
        state.SkipWithError(err.c_str());
        return false;
    }
    return true;
}

void BM_ReferenceMatch(benchmark::State& state) {
    GameHooks hooks;
    if (!LoadGame(state, hooks)) return;
    const int levelIndex = int(state.range(0)) - 1;
    double simSeconds = 0, wall = 0, objectsAtStart = 0, objectsAtEnd = 0;
    int finished = 0;
    uint64_t seed = 42;
    for (auto _ : state) {
        GameSim game(hooks);
        GameSession::Config cfg;
        cfg.seed = seed++;
        {
            GameSession pre(cfg, [](Scene&) {});
            game.Seed(pre, levelIndex);
            cfg.initialSettings = pre.settings().ToJson();
        }
        GameSession s(cfg, game.Builder());
        game.Prepare(s, levelIndex);
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < 120; ++f) s.Frame(1.0 / 60, false);  // the sides are up
        objectsAtStart += double(s.scene().objects().size());
        while (Time::realtimeAsDouble() < kMaxSeconds && game.Winner(s) < 0) s.Frame(1.0 / 60, false);
        objectsAtEnd += double(s.scene().objects().size());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simSeconds += Time::realtimeAsDouble();
        finished += game.Winner(s) >= 0;
    }
    state.counters["sim_seconds_per_wall_second"] = simSeconds / wall;
    state.counters["match_seconds"] = simSeconds / double(state.iterations());
    state.counters["finished"] = double(finished) / double(state.iterations());
    state.counters["objects_at_start"] = objectsAtStart / double(state.iterations());
    state.counters["objects_at_end"] = objectsAtEnd / double(state.iterations());
}
BENCHMARK(BM_ReferenceMatch)->Arg(1)->Arg(3)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game as the simulator plays it, with the world recorder listening on the
// match's thread.
class RecordedGame : public GameSim {
public:
    RecordedGame(GameHooks hooks, bench::WorldRecorder& recorder) : GameSim(std::move(hooks)), recorder_(recorder) {}
    void Prepare(GameSession& s, int levelIndex) override {
        GameSim::Prepare(s, levelIndex);
        PhysicsWorld2D::s_stepSpy = &recorder_;
    }

private:
    bench::WorldRecorder& recorder_;
};

double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_GameOverBarePhysics(benchmark::State& state) {
    GameHooks hooks;
    if (!LoadGame(state, hooks)) return;
    constexpr int kRounds = 7;
    SimOptions o;
    o.matches = 20;
    o.level = int(state.range(0));
    o.jobs = 1;
    o.maxSeconds = kMaxSeconds;
    const uint64_t seed = 11;
    bench::WorldRecorder recorder;
    const SimSummary recorded =
        Simulate(o, seed, [&] { return std::make_unique<RecordedGame>(hooks, recorder); });
    if (recorder.unknownJoints) {
        state.SkipWithError("the world holds joints the copy does not know");
        return;
    }
    std::vector<double> game, bare, ratio;
    for (auto _ : state) {
        for (int r = 0; r < kRounds; ++r) {
            const double t0 = bench::CpuSeconds();
            const SimSummary sum = Simulate(o, seed, [&hooks] { return std::make_unique<GameSim>(hooks); });
            const double g = bench::CpuSeconds() - t0;
            if (sum.resultsHash != recorded.resultsHash) {
                state.SkipWithError("the recorded matches played differently from the timed ones");
                return;
            }
            double b = 0;
            for (const bench::WorldCopy& c : recorder.copies) b += bench::StepBare(c);
            game.push_back(g);
            bare.push_back(b);
            ratio.push_back(g / b);
        }
    }
    const double g = MedianOf(game), b = MedianOf(bare);
    state.counters["game_ms_per_match"] = 1e3 * g / o.matches;
    state.counters["bare_ms_per_match"] = 1e3 * b / o.matches;
    state.counters["game_over_bare"] = b > 0 ? g / b : 0;
    state.counters["median_pair_ratio"] = MedianOf(ratio);
    state.counters["steps_per_match"] = double(recorder.steps) / o.matches;
}
BENCHMARK(BM_GameOverBarePhysics)
    ->Arg(1)
    ->Arg(3)
    ->Arg(12)
    ->Arg(24)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

double g_oneJobRate = 0;  // matches per second on one job, for the scaling figure
std::vector<double> g_oneJobMatchSeconds;  // each match's wall time on one job

// The matches' times over `jobs` workers that each take the next match when free,
// against no time lost at all: 1 when every worker ends together.
double ListScheduleOfLinear(const std::vector<double>& seconds, int jobs) {
    std::vector<double> busy(size_t(jobs), 0.0);
    double sum = 0;
    for (double s : seconds) {
        *std::min_element(busy.begin(), busy.end()) += s;
        sum += s;
    }
    const double longest = *std::max_element(busy.begin(), busy.end());
    return longest > 0 ? sum / (jobs * longest) : 0;
}

void BM_Scaling(benchmark::State& state) {
    GameHooks hooks;
    if (!LoadGame(state, hooks)) return;
    SimOptions o;
    o.matches = 60;
    o.level = kScalingLevel;
    o.jobs = int(state.range(0));
    o.maxSeconds = kMaxSeconds;
    double wall = 0;
    int matches = 0;
    for (auto _ : state) {
        SimSummary sum = Simulate(o, 7, [&hooks] { return std::make_unique<GameSim>(hooks); });
        wall += sum.wallSeconds;
        matches += sum.matches;
        if (o.jobs == 1) {
            g_oneJobMatchSeconds.clear();
            for (const MatchResult& r : sum.results) g_oneJobMatchSeconds.push_back(r.wallSeconds);
        }
    }
    const double rate = matches / wall;
    if (o.jobs == 1) g_oneJobRate = rate;
    state.counters["matches_per_second"] = rate;
    if (g_oneJobRate > 0) state.counters["of_linear"] = rate / (g_oneJobRate * o.jobs);
    if (!g_oneJobMatchSeconds.empty()) state.counters["bound_of_linear"] = ListScheduleOfLinear(g_oneJobMatchSeconds, o.jobs);
}
BENCHMARK(BM_Scaling)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(int(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
