// The desktop prefs file is read forgivingly: a hostile number gives the field's
// default or its nearest allowed value, never undefined behaviour.
#include "platform/settings/DesktopPrefs.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace tp {
namespace {
namespace fs = std::filesystem;

TEST(DesktopPrefs, NumbersOutsideTheirRangeGiveTheNearestAllowedValueOrTheDefault) {
    const fs::path dir = fs::temp_directory_path() / ("tp-desktop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case { const char* text; float music; int x; };
    const Case cases[] = {
        {R"({"musicVolume": 1e300, "window": {"x": 18446744073709551615}})", 1.0f, -1},
        {R"({"musicVolume": -1e300, "window": {"x": -99999999999}})", 0.0f, -1},
        {R"({"musicVolume": 0.25, "window": {"x": 12}})", 0.25f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(dir / DesktopPrefs::kFileName) << c.text;
        const DesktopPrefs p = DesktopPrefs::Load(dir);
        EXPECT_EQ(p.musicVolume, c.music);
        EXPECT_EQ(p.window.x, c.x);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
