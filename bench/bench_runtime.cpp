// Frame overhead of the run time: 1,000 idle behaviours and 100 running timed
// sequences, one frame per iteration on the virtual clock.
#include <benchmark/benchmark.h>

#include "platform/runtime/Scene.h"

namespace {

class Idle : public tp::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
    void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

class Looper : public tp::Component {
public:
    tp::Task Loop() {
        for (;;) {
            co_await tp::Wait{0.05f};
            ++ticks;
            co_await tp::NextFrame{};
        }
    }
    void Start() override { StartCoroutine(Loop()); }
    int ticks = 0;
};

void BM_Frame(benchmark::State& state) {
    tp::Scene scene;
    scene.Load();
    for (int i = 0; i < 1000; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
    for (int i = 0; i < 100; ++i) scene.CreateObject("seq")->AddComponent<Looper>();
    scene.Frame(1.0 / 60);
    for (auto _ : state) scene.Frame(1.0 / 60, false);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
