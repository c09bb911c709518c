// Cost of the tween runner per frame: 1,000 endless local moves on 1,000 objects,
// against the same scene stepping with no tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/Scene.h"
#include "platform/tween/Tweens.h"

namespace {

void build(tp::Scene& scene, int objects, bool tweens) {
    scene.Load();
    for (int i = 0; i < objects; ++i) {
        tp::GameObject* go = scene.CreateObject("Box" + std::to_string(i));
        if (tweens)
            tp::Tweens::LocalMove(go->transform(), {1, 2, 0}, 0.5f + 0.001f * float(i))
                .SetLoops(-1, tp::LoopType::Yoyo)
                .SetEase(tp::Ease::InOutSine);
    }
}

void BM_FrameWithTweens(benchmark::State& state) {
    tp::Scene scene;
    build(scene, int(state.range(0)), true);
    for (auto _ : state) scene.Frame(1.0 / 60, false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithoutTweens(benchmark::State& state) {
    tp::Scene scene;
    build(scene, int(state.range(0)), false);
    for (auto _ : state) scene.Frame(1.0 / 60, false);
}

void BM_CreateAndFinishShortTweens(benchmark::State& state) {
    // Pop-ups: 100 short scale tweens made every frame, each living 6 frames.
    tp::Scene scene;
    scene.Load();
    tp::GameObject* go = scene.CreateObject("Pop");
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) tp::Tweens::Scale(go->transform(), 1.2f, 0.1f);
        scene.Frame(1.0 / 60, false);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_FrameWithTweens)->Arg(1000);
BENCHMARK(BM_FrameWithoutTweens)->Arg(1000);
BENCHMARK(BM_CreateAndFinishShortTweens);
BENCHMARK_MAIN();
