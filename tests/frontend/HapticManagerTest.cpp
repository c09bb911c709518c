#include "frontend/HapticManager.h"

#include <gtest/gtest.h>

#include "frontend/GameplayUI.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/runtime/Scene.h"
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
