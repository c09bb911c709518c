// The desktop settings file: what is kept comes back, and a bad file only costs defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings/DesktopPrefs.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

TEST(DesktopPrefsTest, WhatIsSavedComesBack) {
    testing_support::PublisherTestDir dir;
    DesktopPrefs p;
    p.musicVolume = 0.3f;
    p.effectsVolume = 1.0f;
    p.muted = true;
    p.language = "zh";
    p.pauseOnFocusLoss = false;
    p.window = {true, -1200, 40, 700, 1100, true};  // a screen left of the main one
    // Fatal on failure, since without a saved file the checks below would only compare against
    // defaults.
    ASSERT_TRUE(p.Save(dir.path()));
    const DesktopPrefs q = DesktopPrefs::Load(dir.path());
    // The volume passes through text in the file, so a difference of a few rounding steps is
    // allowed.
    EXPECT_FLOAT_EQ(q.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(q.effectsVolume, 1.0f);
    EXPECT_TRUE(q.muted);
    EXPECT_EQ(q.language, "zh");
    EXPECT_FALSE(q.pauseOnFocusLoss);
    EXPECT_TRUE(q.window.placed);
    EXPECT_EQ(q.window.x, -1200);
    EXPECT_EQ(q.window.y, 40);
    EXPECT_EQ(q.window.width, 700);
    EXPECT_EQ(q.window.height, 1100);
    EXPECT_TRUE(q.window.fullscreen);
}

TEST(DesktopPrefsTest, ABadFileOrBadFieldsGiveDefaults) {
    // The first two texts hold no settings object at all. The third parses, but its fields are of
    // the wrong type, an unknown language or a negative size.
    const struct { const char* text; } cases[] = {
        {"not json"},
        {"[1, 2]"},
        {R"({"musicVolume": "loud", "language": "fr", "muted": 1, "window": {"x": 5, "width": -3}})"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no file from the case before can be read.
        testing_support::PublisherTestDir dir;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(dir.path() / DesktopPrefs::kFileName) << c.text;
        const DesktopPrefs p = DesktopPrefs::Load(dir.path());
        // A fresh object supplies the expected volume, so the test does not fix what that default
        // is.
        const DesktopPrefs d;
        EXPECT_EQ(p.musicVolume, d.musicVolume) << c.text;
        EXPECT_EQ(p.language, "") << c.text;
        EXPECT_FALSE(p.muted) << c.text;
        EXPECT_FALSE(p.window.placed) << c.text;  // x without y is no place
        EXPECT_EQ(p.window.width, 0) << c.text;
    }
    // Volumes out of range are brought into it.
    testing_support::PublisherTestDir dir;
    // Unlike a value of the wrong type, a number is not replaced by the default: 7 becomes 1 and
    // -1 becomes 0.
    std::ofstream(dir.path() / DesktopPrefs::kFileName) << R"({"musicVolume": 7, "effectsVolume": -1})";
    const DesktopPrefs p = DesktopPrefs::Load(dir.path());
    EXPECT_EQ(p.musicVolume, 1.0f);
    EXPECT_EQ(p.effectsVolume, 0.0f);
}

// A hostile number gives the nearest allowed value or the default, never undefined behaviour.
TEST(DesktopPrefsTest, NumbersBeyondFloatOrSignedRangeGiveTheNearestValueOrTheDefault) {
    // 1e300 does not fit a float, so it has to be limited before it is narrowed. The first width
    // is 2^64 - 1, which cut down to an int would read as -1. The last case shows that ordinary
    // numbers pass unchanged.
    struct Case { const char* text; float music; int width; };
    const Case cases[] = {
        {R"({"musicVolume": 1e300, "window": {"width": 18446744073709551615}})", 1.0f, 0},
        {R"({"musicVolume": -1e300, "window": {"width": -99999999999}})", 0.0f, 0},
        {R"({"musicVolume": 0.25, "window": {"width": 700}})", 0.25f, 700},
    };
    for (const Case& c : cases) {
        testing_support::PublisherTestDir dir;
        std::ofstream(dir.path() / DesktopPrefs::kFileName) << c.text;
        const DesktopPrefs p = DesktopPrefs::Load(dir.path());
        EXPECT_EQ(p.musicVolume, c.music) << c.text;
        EXPECT_EQ(p.window.width, c.width) << c.text;
    }
}

}  // namespace
}  // namespace tp
