// One offscreen 540 x 960 frame of the match's kind: 300 troop-like models (body
// capsule, head sphere, two arm boxes) on a field of lane tiles, seen through the
// game's tilted camera; and the same with 50 UI texts over it (labels, counters).
#include <benchmark/benchmark.h>

#include "bench/DrawTiming.h"


#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace tp;

// Lanes run along y and height is negative z, so the camera at z = -9 stands above the field.
void BuildField(Scene& scene, int troops) {
    auto* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, -14, -9});
    cam->transform()->setLocalEulerAngles({-45, 0, 0});
    cam->AddComponent<Camera>();

    auto blue = Material::Create("BodyM_PlayerMat", Color::Hex("#2F7BFF"));
    auto orange = Material::Create("BodyM_BOTMat", Color::Hex("#FF7A1A"));
    auto skin = Material::Create("Skin", Color::Hex("#FFD7B0"));
    auto stone = Material::Create("Pavement", Color::Hex("#D9D4C7"));
    auto troop = std::make_shared<Model>("Troop");
    // The number after each size picks an entry of the renderer's material list: 0 is the side's
    // colour for body and arms, 1 the skin for the head.
    troop->Add(PrimitiveKind::Capsule, {0, 0, -0.45f}, {0.5f, 0.9f, 0.5f}, 0, {90, 0, 0})
        .Add(PrimitiveKind::Sphere, {0, 0, -1.05f}, {0.4f, 0.4f, 0.4f}, 1)
        .Add(PrimitiveKind::Box, {-0.32f, 0, -0.55f}, {0.12f, 0.12f, 0.5f}, 0)
        .Add(PrimitiveKind::Box, {0.32f, 0, -0.55f}, {0.12f, 0.12f, 0.5f}, 0);
    auto tile = Model::Box({1.8f, 1.8f, 0.2f}, "Tile");

    for (int lane = 0; lane < 3; ++lane)
        for (int row = 0; row < 12; ++row) {
            auto* t = scene.CreateObject("Tile");
            // x is -2.2, 0 or 2.2 and y runs from -10 to 10.9. At z = 0.1, half the tile's 0.2
            // thickness, the upper face lies at 0, the troops' level.
            t->transform()->setPosition({(lane - 1) * 2.2f, -10 + row * 1.9f, 0.1f});
            auto* r = t->AddComponent<MeshRenderer>(tile, std::vector{stone});
            r->sortingOrder = -10;
        }
    // A fixed seed puts the troops in the same places on every run.
    Random::InitState(7);
    for (int i = 0; i < troops; ++i) {
        auto* t = scene.CreateObject("Troop");
        t->transform()->setPosition({Random::Range(-3.0f, 3.0f), Random::Range(-10.0f, 12.0f), 0});
        t->AddComponent<MeshRenderer>(troop, std::vector{i % 2 ? blue : orange, skin});
        auto* barObject = scene.CreateObject("WaterBar", t->transform());
        // With its pivot on the left edge, starting at x = -0.3 centres the 0.6 wide bar over the
        // troop; z = -1.5 clears the head, whose top is at -1.05 - 0.2 = -1.25.
        barObject->transform()->setLocalPosition({-0.3f, 0, -1.5f});
        barObject->transform()->setLocalEulerAngles({-90, 0, 0});
        auto* bar = barObject->AddComponent<SpriteRenderer>();
        bar->pivot = {0, 0.5f};
        bar->size = {0.6f, 0.08f};
        bar->color = Color::Hex("#5EC8FF");
        bar->sortingLayerName = "SortingLayer1";
    }
}

void AddTexts(Scene& scene, int texts) {
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
    for (int i = 0; i < texts; ++i) {
        RectTransform* rt = RectTransform::Create(scene, "Label", canvas->transform());
        rt->setSizeDelta({300, 60});
        // Integer division starts a new row every five labels: i = 7 is column 2, row 1, at x = 0,
        // y = -680.
        rt->setAnchoredPosition({-380.0f + 190.0f * float(i % 5), -850.0f + 170.0f * float(i / 5)});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = i % 3 == 0 ? "等级 " + std::to_string(i + 1) : i % 3 == 1 ? "+" + std::to_string(5 * i) : "玩家";
        t->fontSize = 36;
    }
}

// The display is made before the scene and so outlives it; as a local it must also stop being
// current before the function returns.
void BM_RenderFrame(benchmark::State& state) {
    Display display(Display::Options{});
    Display::SetCurrent(&display);
    Scene scene;
    BuildField(scene, int(state.range(0)));
    if (state.range(1) > 0) AddTexts(scene, int(state.range(1)));
    TimeDrawnFrames(state, scene.GetSystem<RenderSystem>(), display);
    Display::SetCurrent(nullptr);
}
// Both runs draw the same 300 troops and the second adds 50 texts, so the difference between them
// is the texts' cost.
BENCHMARK(BM_RenderFrame)->Args({300, 0})->Args({300, 50})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
