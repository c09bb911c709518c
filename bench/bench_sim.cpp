// Whole matches headless: one reference match on this thread (simulated seconds per
// wall second, and the whole game's cost over the time spent inside Box2D's step),
// and matches per second on 1, 2 and all cores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/GameHooks.h"
#include "app/GameSession.h"
#include "app/GameSim.h"
#include "app/Simulator.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace {

using namespace tp;

constexpr int kReferenceLevel = 2;  // level index: three lanes, both sides busy
constexpr double kMaxSeconds = 600;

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
    double simSeconds = 0, wall = 0, physics = 0;
    int finished = 0;
    for (auto _ : state) {
        GameSim game(hooks);
        GameSession::Config cfg;
        cfg.seed = 42;
        {
            GameSession pre(cfg, [](Scene&) {});
            game.Seed(pre, kReferenceLevel);
            cfg.initialSettings = pre.settings().ToJson();
        }
        GameSession s(cfg, game.Builder());
        game.Prepare(s, kReferenceLevel);
        PhysicsWorld2D::s_timeSteps = true;
        PhysicsWorld2D::s_stepSeconds = 0;
        const auto t0 = std::chrono::steady_clock::now();
        while (Time::realtimeAsDouble() < kMaxSeconds && game.Winner(s) < 0) s.Frame(1.0 / 60, false);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        physics += PhysicsWorld2D::s_stepSeconds;
        PhysicsWorld2D::s_timeSteps = false;
        simSeconds += Time::timeAsDouble();
        finished += game.Winner(s) >= 0;
    }
    state.counters["sim_seconds_per_wall_second"] = simSeconds / wall;
    state.counters["game_over_box2d_step"] = physics > 0 ? wall / physics : 0;
    state.counters["match_seconds"] = simSeconds / double(state.iterations());
    state.counters["finished"] = double(finished) / double(state.iterations());
}
BENCHMARK(BM_ReferenceMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchesPerSecond(benchmark::State& state) {
    GameHooks hooks;
    if (!LoadGame(state, hooks)) return;
    SimOptions o;
    o.matches = 30;
    o.level = kReferenceLevel + 1;
    o.jobs = int(state.range(0));
    o.maxSeconds = kMaxSeconds;
    double wall = 0;
    int matches = 0;
    for (auto _ : state) {
        SimSummary sum = Simulate(o, 7, [&hooks] { return std::make_unique<GameSim>(hooks); });
        wall += sum.wallSeconds;
        matches += sum.matches;
    }
    state.counters["matches_per_second"] = matches / wall;
}
BENCHMARK(BM_MatchesPerSecond)
    ->Arg(1)
    ->Arg(2)
    ->Arg(int(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
