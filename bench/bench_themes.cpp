// One offscreen 540 x 960 frame of the real scene at its busiest themed place: the
// jungle with large lanes in the "Better_Visual" cohort (every prop, shadow, light
// shaft and glitter band), troops in every lane, the match view and the in-match
// screens; and the same place for the default cohort.
#include <benchmark/benchmark.h>

#include "bench/DrawTiming.h"


#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/Content.h"
#include "content/SceneBuilder.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "frontend/GameplayUI.h"
#include "platform/publisher/RecordingPublisherSdk.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Scene.h"
#include "platform/settings/SettingsStore.h"

namespace {

using namespace tp;

constexpr int kJungleLargeLanes = 15;  // level index: the jungle, lanes M, L, L

void BM_ThemedFrame(benchmark::State& state) {
    SettingsStore store;
    SettingsStore* previousStore = SettingsStore::SetCurrent(&store);
    RecordingPublisherSdk sdk;
    sdk.script().cohort = state.range(0) ? "Better_Visual" : "";
    PublisherSdk* previousSdk = PublisherSdk::SetInstance(&sdk);
    Display display(Display::Options{});
    Display::SetCurrent(&display);
    {
        auto content = Content::CurrentOrDefault();
        GameSettings::SetCurrentLevel(kJungleLargeLanes);
        Scene scene;
        scene.SetBuilder([&](Scene& s) { SceneBuilder::Build(s, *content); });
        scene.Load();
        scene.Frame(1.0 / 60, false);
        GameplayUI::_instance->OnPlayButtonClicked();
        for (int i = 0; i < 60 * 9; ++i) scene.Frame(1.0 / 60, false);
        for (Player* side : GameManager::_instance->players)
            for (Lane* lane : side->allLanes)
                for (TroopType t : {TroopType::Small, TroopType::Large})
                    side->CreateTroopRPC(lane->LaneId(), lane, t, 0, false);
        for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60, false);
        TimeDrawnFrames(state, scene.GetSystem<RenderSystem>(), display);
    }
    Display::SetCurrent(nullptr);
    PublisherSdk::SetInstance(previousSdk);
    SettingsStore::SetCurrent(previousStore);
}
BENCHMARK(BM_ThemedFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
