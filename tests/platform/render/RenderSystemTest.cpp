#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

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

// Renderers alike in layer, order and depth draw in the order they were enabled, the
// last on top, however many have left the list in between (and the list closed up).
TEST_F(RenderSystemTest, AlikeRenderersDrawInTheOrderTheyWereEnabled) {
    PlaceCamera({0, 0, -10}, {0, 0, 0});
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    std::vector<SpriteRenderer*> sprites;
    for (const Color& c : colours) {
        auto* s = scene->CreateObject("Sprite")->AddComponent<SpriteRenderer>();
        s->size = {4, 4};
        s->color = c;
        sprites.push_back(s);
    }
    auto& rs = scene->GetSystem<RenderSystem>();
    auto top = [&] {
        DrawFrame();
        return At(540, 960);
    };
    EXPECT_TRUE(Near(top(), Rgb(colours[5])));
    sprites[5]->setEnabled(false);
    EXPECT_TRUE(Near(top(), Rgb(colours[4])));
    for (int i : {1, 2, 3}) sprites[size_t(i)]->gameObject()->SetActive(false);  // most of the list leaves
    EXPECT_EQ(rs.rendererCount(), 2u);
    EXPECT_TRUE(Near(top(), Rgb(colours[4])));
    sprites[1]->gameObject()->SetActive(true);  // back, after the others
    EXPECT_TRUE(Near(top(), Rgb(colours[1])));
    sprites[5]->setEnabled(true);
    EXPECT_TRUE(Near(top(), Rgb(colours[5])));
    scene->Destroy(sprites[5]->gameObject());
    DrawFrame();  // gone at the end of this one
    sprites[1]->setEnabled(false);
    EXPECT_TRUE(Near(top(), Rgb(colours[4])));
    EXPECT_EQ(rs.rendererCount(), 2u);  // the first and the fifth
}

}  // namespace
}  // namespace tp
