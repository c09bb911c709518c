// One offscreen 540 x 960 frame of screen UI: 50 texts of the game's sizes (Latin,
// Chinese, rich text) over 20 images (rounded panels, round badges, filled bars),
// drawn by the UI system alone. The "changing" case rewrites every text each frame,
// as coin counters and countdowns do, so nothing comes from the string cache.
// Timed: the UI's drawing and the software renderer running its queue, not the
// display's clear and end of frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/render/Display.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace tp;

std::vector<Text*> BuildScreen(Scene& scene, int texts) {
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
    auto place = [&](const char* name, Vec2 pos, Vec2 size) {
        RectTransform* rt = RectTransform::Create(scene, name, canvas->transform());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt->gameObject();
    };
    for (int i = 0; i < 20; ++i) {
        auto* img = place("Image", {float(i % 4) * 260 - 390, float(i / 4) * 380 - 760}, {240, 200})
                        ->AddComponent<Image>();
        img->color = i % 2 ? Color::Hex("#1C2333EB") : Color::Hex("#FFC83D");
        img->shape = i % 3 == 0 ? ImageShape::Circle : ImageShape::RoundedRect;
        if (i % 5 == 0) {
            img->type = ImageType::Filled;
            img->fillMethod = i % 10 ? FillMethod::Radial360 : FillMethod::Horizontal;
            img->setFillAmount(0.6f);
        }
    }
    const char* samples[] = {"LEVEL 12", "等级 3", "玩家", "干的不错！", "<b>+60</b>",
                             "<color=#FFC83D>1250</color> coins", "Tap to play", "100%"};
    const int sizes[] = {96, 72, 44, 36};
    std::vector<Text*> out;
    for (int i = 0; i < texts; ++i) {
        auto* t = place("Text", {float(i % 5) * 200 - 400, float(i / 5) * 180 - 820}, {260, 120})
                      ->AddComponent<Text>();
        t->text = samples[i % 8];
        t->fontSize = sizes[i % 4];
        t->alignment = TextAnchor::MiddleCenter;
        out.push_back(t);
    }
    return out;
}

void BM_UiFrame(benchmark::State& state) {
    const bool changing = state.range(1) != 0;
    Display display(Display::Options{});
    Scene scene;
    std::vector<Text*> texts = BuildScreen(scene, int(state.range(0)));
    auto& ui = scene.GetSystem<UiSystem>();
    int frame = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (changing)
            for (size_t i = 0; i < texts.size(); ++i) texts[i]->text = "+" + std::to_string(frame * 50 + int(i));
        ++frame;
        display.BeginFrame(0.05f, 0.43f, 0.55f);
        const auto t0 = std::chrono::steady_clock::now();
        ui.Draw(display.renderer());
        SDL_RenderFlush(display.renderer());  // the software renderer draws its queue here
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        display.EndFrame();
    }
    state.counters["graphics"] = double(ui.drawnGraphics());
    state.counters["ms_per_frame"] = seconds / double(state.iterations()) * 1000;
    state.counters["share_of_60Hz_frame"] = seconds / double(state.iterations()) / (1.0 / 60.0);
    ui.ReleaseTextures();
}
BENCHMARK(BM_UiFrame)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
