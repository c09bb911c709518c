#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/render/Display.h"
#include "platform/render/ImageFiles.h"

namespace tp {
namespace {

constexpr unsigned kBlack = 0x000000FFu;
constexpr unsigned kRed = 0xFF0000FFu;

// A 16:9 window holds the 9:16 frame as a centred column: 900 * 9 / 16 = 506 pixels
// wide, starting at (1600 - 506) / 2 = 547.
TEST(DisplayTest, LetterboxKeepsTheNineBySixteenFrameInAWideOutput) {
    Display d(Display::Options{true, 1600, 900});
    ASSERT_TRUE(d.ok()) << d.error();
    d.BeginFrame(1, 0, 0);
    d.EndFrame();
    EXPECT_EQ(d.ReadPixel(800, 450), kRed);
    EXPECT_EQ(d.ReadPixel(547, 10), kRed);
    EXPECT_EQ(d.ReadPixel(1052, 890), kRed);
    EXPECT_EQ(d.ReadPixel(546, 450), kBlack);
    EXPECT_EQ(d.ReadPixel(1053, 450), kBlack);
    EXPECT_EQ(d.ReadPixel(5, 5), kBlack);

    float lx, ly;
    d.WindowToLogical(800, 450, lx, ly);
    EXPECT_NEAR(lx, 540, 1.5f);
    EXPECT_NEAR(ly, 960, 1.5f);
    d.WindowToLogical(547, 0, lx, ly);  // top-left of the frame: logical origin is bottom-left
    EXPECT_NEAR(lx, 0, 0.5f);
    EXPECT_NEAR(ly, 1920, 0.5f);
    float px, py;
    d.LogicalToOutput(1080, 0, px, py);
    EXPECT_NEAR(px, 547 + 506.25f, 0.5f);
    EXPECT_NEAR(py, 900, 0.5f);
}

// A phone's tall output gets a tall frame, no bars: 1080 wide and as high as the
// shape asks (9:19.5 is 2337), up to 9:20; a still taller one is letterboxed.
TEST(DisplayTest, ATallOutputGetsATallerFrameUpToNineByTwenty) {
    struct Case { int w, h, logical; bool bars; };
    for (const Case c : {Case{390, 844, 2337, false}, Case{360, 800, 2400, false}, Case{412, 915, 2398, false},
                         Case{540, 960, 1920, false}, Case{300, 800, 2400, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Display d(Display::Options{true, c.w, c.h});
        ASSERT_TRUE(d.ok()) << d.error();
        EXPECT_EQ(d.logicalHeight(), c.logical);
        d.BeginFrame(1, 0, 0);
        d.EndFrame();
        EXPECT_EQ(d.ReadPixel(c.w / 2, 1), c.bars ? kBlack : kRed);
        EXPECT_EQ(d.ReadPixel(c.w / 2, c.h - 2), c.bars ? kBlack : kRed);
        float lx, ly;
        d.WindowToLogical(float(c.w) / 2, 0, lx, ly);
        if (!c.bars) EXPECT_NEAR(ly, float(c.logical), 3.0f);
    }
}

TEST(DisplayTest, ScreenshotWritesThePngOfTheLastFrame) {
    Display d(Display::Options{});
    ASSERT_TRUE(d.ok());
    d.BeginFrame(0, 0, 1);
    d.EndFrame();
    const std::string path = ::testing::TempDir() + "tidepush_display_shot.png";
    ASSERT_TRUE(d.SaveScreenshot(path)) << d.error();
    SDL_Surface* back = ImageFiles::Load(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    Uint32 px = 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    std::memcpy(&px, static_cast<Uint8*>(rgba->pixels) + 480 * rgba->pitch + 270 * 4, 4);
    EXPECT_EQ(px, 0xFF0000FFu);  // ARGB blue
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::remove(path.c_str());

    EXPECT_FALSE(d.SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_FALSE(d.error().empty());
}

// The window path runs on SDL's dummy video driver in tests.
TEST(DisplayTest, WindowedDisplayDrawsAndReadsItsFrame) {
    Display d(Display::Options{false, 360, 640, false, true});
    ASSERT_TRUE(d.ok()) << d.error();
    d.BeginFrame(1, 0, 0);
    EXPECT_EQ(d.ReadPixel(180, 320), kRed);
    d.EndFrame();
    EXPECT_EQ(d.ReadPixel(180, 320), kRed);  // kept after presenting
    EXPECT_EQ(d.outputWidth(), 360);
}

// SDL maps mouse events of a renderer with a logical size into that frame itself;
// the display's helper only turns y over, whatever the window size.
TEST(DisplayTest, MouseEventsArriveInTheLogicalFrame) {
    Display d(Display::Options{false, 1600, 900, false});
    ASSERT_TRUE(d.ok()) << d.error();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(d.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 800;  // the window's centre
    e.button.y = 225;  // a quarter down
    SDL_PushEvent(&e);
    SDL_Event got{};
    bool seen = false;
    while (SDL_PollEvent(&got))
        if (got.type == SDL_MOUSEBUTTONDOWN) { seen = true; break; }
    ASSERT_TRUE(seen);
    float lx, ly;
    Display::MouseEventToLogical(float(got.button.x), float(got.button.y), lx, ly);
    EXPECT_NEAR(lx, 540, 2);
    EXPECT_NEAR(ly, 1440, 2);
    Display::FingerToLogical(0.25f, 0.75f, lx, ly);
    EXPECT_FLOAT_EQ(lx, 270);
    EXPECT_FLOAT_EQ(ly, 480);
}

}  // namespace
}  // namespace tp
