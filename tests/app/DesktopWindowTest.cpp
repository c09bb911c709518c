// The desktop window as it comes back from desktop.json, opened by SDL's dummy video
// driver (a real window without a screen to show it on: 1024 x 768; unlike the
// offscreen driver it loads no graphics library, which the leak checker could not name).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameHooks.h"
#include "app/PlayRun.h"
#include "platform/runtime/Log.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

struct OffscreenVideo {
    OffscreenVideo() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~OffscreenVideo() {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

nlohmann::json KeptWindow(const fs::path& dir) {
    std::ifstream in(dir / "desktop.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() ? j["window"] : nlohmann::json();
}

// A kept size the screen cannot hold (from a bigger screen, or a damaged file; from
// 16385 px on SDL refuses the window outright) opens fitted to the screen, keeping its
// shape, says so once and is kept as fitted.
TEST(DesktopWindowTest, AKeptSizeTooLargeForTheScreenOpensFittedAndIsKeptSo) {
    OffscreenVideo video;
    struct Case { int width, height; bool fits; };
    const Case cases[] = {{20000, 20000, false}, {16385, 9000, false}, {1500, 700, false},
                          {600, 700, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testing_support::PublisherTestDir dir;
        std::ofstream(dir.path() / "desktop.json")
            << nlohmann::json{{"window", {{"width", c.width}, {"height", c.height}}}}.dump();
        for (int start = 0; start < 2; ++start) {
            Options o;
            o.dataDir = dir.path();
            o.frames = 3;
            LogCapture log;
            {
                PlayRun run(o, GameHooks{});
                ASSERT_FALSE(run.Configure().has_value());
                while (run.Frame(false)) {
                }
                EXPECT_EQ(run.Report(), 0);
            }
            int lines = 0;
            for (const auto& l : log.lines()) lines += l.text.find("does not fit the screen") != std::string::npos;
            EXPECT_EQ(lines, !c.fits && start == 0 ? 1 : 0) << "start " << start;
            const nlohmann::json w = KeptWindow(dir.path());
            ASSERT_TRUE(w.is_object());
            const int kw = w["width"], kh = w["height"];
            if (c.fits) {
                EXPECT_EQ(kw, c.width);
                EXPECT_EQ(kh, c.height);
                continue;
            }
            EXPECT_LE(kw, 1024);
            EXPECT_LE(kh, 768);
            EXPECT_TRUE(kw == 1024 || kh == 768) << kw << "x" << kh << ": as large as fits";
            EXPECT_NEAR(double(kw) / kh, double(c.width) / c.height, 0.01 * c.width / c.height);
        }
    }
}

}  // namespace
}  // namespace tp
