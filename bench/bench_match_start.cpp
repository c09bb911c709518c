// The match spine's costs: a scene load up to RUNNING, and one undrawn frame of a
// three-lane field with a troop standing in every lane of both sides.
#include <benchmark/benchmark.h>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/Content.h"
#include "content/SceneBuilder.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "platform/runtime/Scene.h"

namespace {

constexpr int kThreeLaneLevel = 15;  // a level index of the built content with three lanes

std::shared_ptr<const tp::Content> LoadedContent() {
    static std::shared_ptr<const tp::Content> c = tp::Content::CurrentOrDefault();
    return c;
}

void BM_LoadToRunning(benchmark::State& state) {
    auto content = LoadedContent();
    tp::GameSettings::SetCurrentLevel(kThreeLaneLevel);
    for (auto _ : state) {
        tp::Scene scene;
        scene.SetBuilder([&](tp::Scene& s) { tp::SceneBuilder::Build(s, *content); });
        scene.Load();
        int frames = 0;
        while (tp::GameManager::GameState() != tp::GameState::RUNNING && frames < 200) {
            scene.Frame(1.0 / 60, false);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_LoadToRunning)->Unit(benchmark::kMillisecond);

// A three-lane match scene, loaded and run for 1.5 s.
void LoadSettledField(tp::Scene& scene, const tp::Content& content) {
    tp::GameSettings::SetCurrentLevel(kThreeLaneLevel);
    scene.SetBuilder([&content](tp::Scene& s) { tp::SceneBuilder::Build(s, content); });
    scene.Load();
    for (int i = 0; i < 90; ++i) scene.Frame(1.0 / 60, false);
}

// A reload as between two matches: every object of the last match goes, the next
// match's objects are built.
void BM_SceneReload(benchmark::State& state) {
    auto content = LoadedContent();
    tp::Scene scene;
    LoadSettledField(scene, *content);
    for (auto _ : state) scene.Load();
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

void BM_FieldFrame(benchmark::State& state) {
    auto content = LoadedContent();
    tp::Scene scene;
    LoadSettledField(scene, *content);
    for (tp::Player* side : tp::GameManager::_instance->players)
        for (tp::Lane* lane : side->allLanes)
            side->CreateTroopRPC(lane->LaneId(), lane, tp::TroopType::Medium, 0, false);
    for (auto _ : state) scene.Frame(1.0 / 60, false);
}
BENCHMARK(BM_FieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
