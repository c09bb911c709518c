/*
 * Draws one sprite into the fixture's offscreen display and judges it by pixels read back at
 * points inside and outside its shape. Each test gets a fresh scene, camera and sprite, changes
 * the sprite's fields, calls DrawFrame so that the change reaches the display, and then samples
 * world points through AtWorld. The background is black, so a black pixel means the sprite does
 * not cover that point.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>

#include "platform/render/ImageFiles.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "tests/platform/render/RenderFixture.h"

namespace tp {
namespace {

using testing::Near;
using testing::Rgb;

// Half the logical height over tan(30 deg) and the camera's distance: 960 / 0.5774 / 10 = 166.28.
constexpr float kUnit = 166.28f;  // logical pixels per world unit at depth 10
const Color kLeft = Color::Hex("#FF4D5E");
const Color kRight = Color::Hex("#5EC8FF");

class SpriteRendererTest : public testing::RenderFixture {
protected:
    // The base SetUp goes first, since it makes the scene and the camera used here.
    void SetUp() override {
        RenderFixture::SetUp();
        PlaceCamera({0, 0, -10}, {0, 0, 0});
        sprite = scene->CreateObject("Sprite")->AddComponent<SpriteRenderer>();
        sprite->size = {2, 1};
    }
    // World (0, 0) lies at the frame's centre, logical (540, 960); world (1, 0) is at x = 706.28.
    unsigned AtWorld(float wx, float wy) { return At(540 + wx * kUnit, 960 + wy * kUnit); }
    SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteRendererTest, SizeAndPivotPlaceTheShape) {
    sprite->color = kLeft;
    sprite->pivot = {0, 0.5f};  // a bar anchored at its left end
    sprite->size = {1.5f, 0.2f};
    DrawFrame();
    EXPECT_TRUE(Near(AtWorld(1.4f, 0), Rgb(kLeft)));
    EXPECT_TRUE(Near(AtWorld(-0.1f, 0), Rgb(Color::black())));
    sprite->size = {0.5f, 0.2f};  // shrinks towards the pivot
    DrawFrame();
    // The bar now spans x from 0 to 0.5, so 0.4 is covered and 0.6, covered a frame ago, is black.
    EXPECT_TRUE(Near(AtWorld(0.4f, 0), Rgb(kLeft)));
    EXPECT_TRUE(Near(AtWorld(0.6f, 0), Rgb(Color::black())));
}

TEST_F(SpriteRendererTest, ShapesAndMaterialTint) {
    struct Case { SpriteShape shape; Vec2 inside, outside; };
    // With size 2 x 1 the half extents are 1 and 0.5. The circle is stretched to an ellipse:
    // (0.85, 0.4) gives 0.72 + 0.64 = 1.36, over 1, so outside. The rounded corner is centred on
    // (0.7, 0.2), and (0.98, 0.48) is 0.40 away from it, beyond the radius of 0.3.
    const Case cases[] = {
        {SpriteShape::Rect, {0.95f, 0.45f}, {1.05f, 0}},
        {SpriteShape::RoundedRect, {0.9f, 0}, {0.98f, 0.48f}},
        {SpriteShape::Circle, {0.9f, 0}, {0.85f, 0.4f}},
        {SpriteShape::Ring, {0.95f, 0}, {0, 0}},
    };
    sprite->color = kRight;
    sprite->cornerRadius = 0.3f;
    for (const Case& c : cases) {
        sprite->shape = c.shape;
        DrawFrame();
        EXPECT_TRUE(Near(AtWorld(c.inside.x, c.inside.y), Rgb(kRight))) << int(c.shape);
        EXPECT_TRUE(Near(AtWorld(c.outside.x, c.outside.y), Rgb(Color::black()))) << int(c.shape);
    }
    sprite->shape = SpriteShape::Rect;
    // White leaves the material's colour as the only tint in the pixel.
    sprite->color = Color::white();
    sprite->setSharedMaterial(Material::Create("Tint", {1, 0, 0, 1}));
    DrawFrame();
    EXPECT_TRUE(Near(AtWorld(0, 0), Rgb({1, 0, 0, 1})));
}

// A picture: left half one colour, right half another; flipX swaps them.
TEST_F(SpriteRendererTest, PictureDrawsAndFlips) {
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, 4, 4}, r{4, 0, 4, 4};
    auto u8 = [](float v) { return Uint8(std::lround(v * 255)); };
    SDL_FillRect(img, &l, SDL_MapRGB(img->format, u8(kLeft.r), u8(kLeft.g), u8(kLeft.b)));
    SDL_FillRect(img, &r, SDL_MapRGB(img->format, u8(kRight.r), u8(kRight.g), u8(kRight.b)));
    const std::string path = ::testing::TempDir() + "tidepush_sprite_test.png";
    ASSERT_EQ(ImageFiles::SavePng(img, path), true);
    // The sprite reads the picture from the file, so the surface is no longer needed.
    SDL_FreeSurface(img);

    sprite->shape = SpriteShape::Image;
    sprite->imagePath = path;
    DrawFrame();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0), Rgb(kLeft)));
    EXPECT_TRUE(Near(AtWorld(0.5f, 0), Rgb(kRight)));
    sprite->flipX = true;
    DrawFrame();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0), Rgb(kRight)));
    EXPECT_TRUE(Near(AtWorld(0.5f, 0), Rgb(kLeft)));
    std::remove(path.c_str());
}

TEST_F(SpriteRendererTest, MissingPictureLogsOnceAndDrawsAPlainRect) {
    LogCapture log;
    sprite->shape = SpriteShape::Image;
    sprite->imagePath = "/nonexistent/picture.png";
    sprite->color = kLeft;
    DrawFrame();
    // The second frame would log the error again if the failed load were reported at every draw.
    DrawFrame();
    int errors = 0;
    for (auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.rfind("cannot load image: /nonexistent/picture.png", 0) == 0) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Near(AtWorld(0, 0), Rgb(kLeft)));
}

}  // namespace
}  // namespace tp
