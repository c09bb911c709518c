// The front end's share of a scene load and of a frame.
//   BM_BuildFrontEnd: building every screen of the front end into a fresh scene, as
//     each reload between matches does (pictures drawn in code included).
//   BM_HomeScreenFrame: one offscreen 540 x 960 frame of the home screen drawn by
//     the UI system, against the 16.7 ms of a 60 Hz frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Content.h"
#include "content/ScreensContent.h"
#include "platform/render/Display.h"
#include "platform/runtime/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace tp;

void BM_BuildFrontEnd(benchmark::State& state) {
    SettingsStore store;
    SettingsStore* previous = SettingsStore::SetCurrent(&store);
    const ScreensData& data = Content::CurrentOrDefault()->screens;
    for (auto _ : state) {
        Scene scene;
        scene.SetBuilder([&](Scene& s) { ScreensContent::Build(s, data); });
        scene.Load();
        benchmark::DoNotOptimize(scene.objects().size());
    }
    SettingsStore::SetCurrent(previous);
}
BENCHMARK(BM_BuildFrontEnd)->Unit(benchmark::kMillisecond);

void BM_HomeScreenFrame(benchmark::State& state) {
    SettingsStore store;
    SettingsStore* previous = SettingsStore::SetCurrent(&store);
    Display display(Display::Options{});
    {
        Scene scene;
        const ScreensData& data = Content::CurrentOrDefault()->screens;
        scene.SetBuilder([&](Scene& s) { ScreensContent::Build(s, data); });
        scene.Load();
        for (int i = 0; i < 90; ++i) scene.Frame(1.0 / 60, false);  // the cover has lifted
        auto& ui = scene.GetSystem<UiSystem>();
        double seconds = 0;
        for (auto _ : state) {
            display.BeginFrame(0.05f, 0.43f, 0.55f);
            const auto t0 = std::chrono::steady_clock::now();
            ui.Draw(display.renderer());
            SDL_RenderFlush(display.renderer());
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            display.EndFrame();
        }
        const double ms = seconds / double(state.iterations()) * 1000;
        state.counters["ms_per_frame"] = ms;
        state.counters["share_of_60Hz"] = ms / (1000.0 / 60);
    }
    SettingsStore::SetCurrent(previous);
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
