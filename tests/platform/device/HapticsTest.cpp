/*
 * Checks that pulses sent through the shared Haptics instance reach whatever is installed there: a
 * recording double, or the default that writes a log line for each pulse. The SDL output is tried
 * directly and must write the same log line when the machine has no haptic device.
 */
#include "platform/device/Haptics.h"

#include <gtest/gtest.h>

#include "platform/device/RecordingHaptics.h"
#include "platform/device/SdlHaptics.h"
#include "platform/runtime/Log.h"

namespace tp {
namespace {

TEST(Haptics, InstalledRecordingDoubleKeepsPulsesInOrder) {
    RecordingHaptics recording;
    // The double lives on this test's stack, so the previous instance is kept and put back before
    // the test ends; otherwise the shared pointer would outlive it.
    Haptics* previous = Haptics::SetInstance(&recording);
    Haptics::Instance().LightImpact();
    Haptics::Instance().Success();
    Haptics::Instance().MediumImpact();
    Haptics::Instance().HeavyImpact();
    Haptics::Instance().LightImpact();
    Haptics::SetInstance(previous);
    EXPECT_EQ(recording.Pulses(), (std::vector<HapticPulse>{HapticPulse::LightImpact, HapticPulse::Success,
                                                            HapticPulse::MediumImpact, HapticPulse::HeavyImpact,
                                                            HapticPulse::LightImpact}));
    EXPECT_EQ(recording.Count(HapticPulse::LightImpact), 2);
}

TEST(Haptics, DefaultInstanceLogsEachKind) {
    LogCapture log;
    Haptics& haptics = Haptics::Instance();
    haptics.LightImpact();
    haptics.MediumImpact();
    haptics.HeavyImpact();
    haptics.Success();
    // An assert, because the lines below index the list and need all four entries.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "haptic: light");
    EXPECT_EQ(log.lines()[1].text, "haptic: medium");
    EXPECT_EQ(log.lines()[2].text, "haptic: heavy");
    EXPECT_EQ(log.lines()[3].text, "haptic: success");
}

TEST(Haptics, SdlHapticsWithoutADeviceFallsBackToTheLog) {
    LogCapture log;
    SdlHaptics haptics;
    if (haptics.HasDevice()) GTEST_SKIP() << "this machine has a haptic device: " << haptics.DeviceName();
    haptics.Success();
    EXPECT_TRUE(log.has("haptic: success"));
}

}  // namespace
}  // namespace tp
