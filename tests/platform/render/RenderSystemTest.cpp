/*
 * Draws single frames through the fixture's scene and reads pixels back to check what lies over
 * the camera's world, in which order, and what happens to a frame with no current display.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace tp {
namespace {

using testing::Near;
using testing::Rgb;

class RenderSystemTest : public testing::RenderFixture {};

TEST_F(RenderSystemTest, OverlaysDrawOverTheWorldInTheirOrder) {
    PlaceCamera({0, 0, -10}, {0, 0, 0});
    auto* s = scene->CreateObject("World")->AddComponent<SpriteRenderer>();
    s->size = {4, 4};
    s->color = {1, 0, 0, 1};
    auto& rs = scene->GetSystem<RenderSystem>();
    std::string calls;
    auto rect = [](Display& d, Color c) {
        DrawList list;
        list.AddRect(440, 860, 200, 200, c);
        list.Flush(d.renderer());
    };
    // Registered as 10, 0, 5 but run by ascending number: "a" paints green first, then "b" covers
    // it with blue.
    rs.AddOverlay(10, [&](Display& d) { calls += "b"; rect(d, {0, 0, 1, 1}); });
    rs.AddOverlay(0, [&](Display& d) { calls += "a"; rect(d, {0, 1, 0, 1}); });
    const int removed = rs.AddOverlay(5, [&](Display&) { calls += "x"; });
    rs.RemoveOverlay(removed);
    DrawFrame();
    EXPECT_EQ(calls, "ab");
    // The overlay square spans x 440 to 640, so x = 690 below still falls on the sprite, which
    // reaches about 540 + 2 * 166 = 872.
    EXPECT_TRUE(Near(At(540, 960), Rgb({0, 0, 1, 1})));
    EXPECT_TRUE(Near(At(540 + 150, 960), Rgb({1, 0, 0, 1})));  // world beside the overlay
}

TEST_F(RenderSystemTest, BackgroundIsTheMainCameraColourAndNothingDrawsWithoutADisplay) {
    camera->backgroundColor = Color::Hex("#0E6F8C");
    DrawFrame();
    EXPECT_TRUE(Near(At(10, 10), Rgb(Color::Hex("#0E6F8C"))));
    // The colour changes before the skipped frame, so a frame drawn by mistake would turn the
    // pixel white.
    camera->backgroundColor = Color::white();
    Display::SetCurrent(nullptr);
    DrawFrame();  // no display: the frame is skipped
    Display::SetCurrent(display.get());
    EXPECT_TRUE(Near(At(10, 10), Rgb(Color::Hex("#0E6F8C"))));
}

}  // namespace
}  // namespace tp
