// A screenshot shows the battlefield: the rows in play on the water, the others gone;
// beside a lone lane the place's own ground comes in, so the field is one whole place.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/FieldLayout.h"
#include "content/Look.h"
#include "frontend/GameplayUI.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

int Channel(unsigned px, int shift) { return int((px >> shift) & 0xFF); }

TEST(BattlefieldDraw, RowsInPlayStandOnTheWater) {
    Display display(Display::Options{});
    ASSERT_TRUE(display.ok()) << display.error();
    Display::SetCurrent(&display);
    {
        test::MatchWorld w;
        w.SetRows({test::Row(99, 1, 0, 0)});  // one lane: the centre row only
        w.Load(3);
        GameplayUI::_instance->DisableUI();  // the screens are not part of this picture
        w.Frames(2);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        auto pixelAt = [&](float x, float y, float z) {
            const Vec3 s = cam->WorldToScreenPoint({x, y, z});
            return display.ReadLogicalPixel(s.x, s.y);
        };
        const unsigned tile = pixelAt(FieldLayout::kLaneX[2], FieldLayout::TileY(6), FieldLayout::kSurfaceZ);
        // The tile is light stone: bright and nearly grey.
        EXPECT_GT(Channel(tile, 24), 150);
        EXPECT_LT(std::abs(Channel(tile, 24) - Channel(tile, 8)), 40);
        // A retired row draws nothing: beyond the lane's own bank lies the place's
        // ground, the same colour out to the place's outer bank, and the deep water
        // shows only in the narrow channel beside the lane.
        const float y = FieldLayout::TileY(0);
        const unsigned unused = pixelAt(FieldLayout::kLaneX[0], y, -1.25f);
        const unsigned ground = pixelAt(-6.0f, y, -1.25f);
        for (int shift : {24, 16, 8}) EXPECT_NEAR(Channel(unused, shift), Channel(ground, shift), 4) << shift;
        const unsigned channel = pixelAt(-1.42f, y, FieldLayout::kWaterZ);
        const Color d = Color::Hex(Look::kWaterDeep);
        EXPECT_NEAR(Channel(channel, 24), d.r * 255, 3);
        EXPECT_NEAR(Channel(channel, 16), d.g * 255, 3);
        EXPECT_NEAR(Channel(channel, 8), d.b * 255, 3);
    }
    Display::SetCurrent(nullptr);
}

}  // namespace
}  // namespace tp
