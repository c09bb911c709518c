#include "frontend/HapticManager.h"

#include <gtest/gtest.h>

#include "frontend/DestroyMe.h"
#include "frontend/GameplayUI.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Template.h"
#include "platform/settings/SettingsStore.h"

namespace tp {
namespace {

struct HapticManagerTest : ::testing::Test {
    SettingsStore store;
    SettingsStore* previousStore = SettingsStore::SetCurrent(&store);
    RecordingHaptics haptics;
    Haptics* previousHaptics = Haptics::SetInstance(&haptics);
    Scene scene;
    HapticManager* manager = scene.CreateObject("Haptics")->AddComponent<HapticManager>();

    ~HapticManagerTest() override {
        Haptics::SetInstance(previousHaptics);
        SettingsStore::SetCurrent(previousStore);
    }
    void PulseEveryKind() {
        manager->LightHapticCalled();
        manager->MediumHapticCalled();
        manager->HeavyHapticCalled();
        manager->NotificationSucessHaptic();
        manager->SucessHaptic();
    }
};

TEST_F(HapticManagerTest, FreshInstallPlaysNothingUntilTheToggleIsPressed) {
    ASSERT_EQ(HapticManager::Instance, manager);
    PulseEveryKind();
    EXPECT_TRUE(haptics.Pulses().empty());

    GameplayUI::setIsHapticOn(0);  // what one press of the toggle stores
    PulseEveryKind();
    EXPECT_EQ(haptics.Pulses(), (std::vector<HapticPulse>{HapticPulse::LightImpact, HapticPulse::MediumImpact,
                                                          HapticPulse::HeavyImpact, HapticPulse::Success,
                                                          HapticPulse::Success}));
    haptics.Clear();
    GameplayUI::setIsHapticOn(1);
    PulseEveryKind();
    EXPECT_TRUE(haptics.Pulses().empty());
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// The small removal helper that lives with the haptics: a template carrying it with
// the default delay is gone 3 s of game time after it first runs, not before.
TEST(DestroyMeTest, AnInstanceWithTheDefaultDelayGoesThreeSecondsAfterItFirstRuns) {
    Scene scene;
    scene.Load();
    const Template fx{"Fx", [](Scene& s) {
        GameObject* go = s.CreateObject("Fx");
        go->AddComponent<DestroyMe>();
        return go;
    }};
    Ref<GameObject> made = scene.Instantiate(fx);
    ASSERT_TRUE(made.alive());
    scene.Frame(0.5, false);  // it first runs in this frame
    for (int i = 0; i < 2 * 60 + 55; ++i) scene.Frame(1.0 / 60, false);
    EXPECT_TRUE(made.alive());
    for (int i = 0; i < 10; ++i) scene.Frame(1.0 / 60, false);
    EXPECT_FALSE(made.alive());
}

}  // namespace
}  // namespace tp
