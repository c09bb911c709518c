/*
 * Draws single UI images through the fixture and reads the resulting pixels back, to pin down
 * placement, partial fills, shapes, tinting and picture loading. Each drawing test builds its
 * boxes, sets their properties, calls Draw and only then samples, since a property changed after
 * Draw would not show in the pixels. Positions are logical with y up from the bottom-left, and a
 * box without its own anchors sits relative to the screen centre at (540, 960). Count works in
 * real pixels, at half the logical scale each way.
 */
#include <SDL2/SDL.h>

#include <unistd.h>

#include <filesystem>

#include "UiFixture.h"
#include "platform/render/ImageFiles.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Picture.h"

namespace tp::test {

namespace {
// The margins tolerate blended colours but still reject white, whose green and blue are high.
// Alpha is ignored.
bool Red(SDL_Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
}  // namespace

class ImageTest : public UiFixture {};

TEST_F(ImageTest, DrawsAtItsRectWithYUp) {
    Image* img = Box("Corner", {}, {200, 100}, Color::Hex("#FF0000"));
    auto* rt = img->rectTransform();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({100, 200});
    Draw();
    EXPECT_TRUE(Red(PixelAt(200, 250)));   // inside, near the bottom of the screen
    EXPECT_FALSE(Red(PixelAt(200, 1670)));  // where it would be with y down
    EXPECT_FALSE(Red(PixelAt(50, 250)));
    EXPECT_FALSE(Red(PixelAt(200, 350)));
    int inside = Count({100, 200, 200, 100}, Red);
    EXPECT_GT(inside, 0.95 * (100 * 50));  // 200 x 100 logical = 100 x 50 real pixels
}

namespace {
struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    // The order runs clockwise from the bottom-left and must match the sample points in the test.
    bool filled[4];  // quadrants: bottom-left, top-left, top-right, bottom-right
    float share;     // of the full image's pixels
};
}  // namespace

TEST_F(ImageTest, FillAmountShowsThePartItNames) {
    // Radial fills run clockwise: from the top, 0.25 covers the top-right, and 0.75 goes on
    // through bottom-right and bottom-left, leaving the top-left empty.
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, {true, true, false, false}, 0.5f},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, 0.5f, {false, false, true, true}, 0.5f},
        {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {true, false, false, true}, 0.5f},
        {"radial a quarter from the top", FillMethod::Radial360, FillOrigin::Top, 0.25f, {false, false, true, false}, 0.25f},
        {"radial three quarters", FillMethod::Radial360, FillOrigin::Top, 0.75f, {true, false, true, true}, 0.75f},
        {"empty", FillMethod::Horizontal, FillOrigin::Left, 0.0f, {false, false, false, false}, 0.0f},
    };
    const UiRect area{340, 760, 400, 400};  // a centred 400 x 400 image
    Image* img = Box("Bar", {}, {400, 400}, Color::Hex("#FF0000"));
    img->type = ImageType::Filled;
    img->cornerRadius = 60;
    for (ImageShape shape : {ImageShape::Rect, ImageShape::RoundedRect, ImageShape::Circle}) {
        img->shape = shape;
        // The previous shape's last case left the amount at 0, so it must be full again before the
        // baseline is counted.
        img->setFillAmount(1);
        Draw();
        // The baseline is taken per shape because a circle covers less of the box than a rect;
        // each share is then relative to its own shape.
        const int full = Count(area, Red);
        ASSERT_GT(full, 0);
        for (const auto& c : cases) {
            img->fillMethod = c.method;
            img->fillOrigin = c.origin;
            img->setFillAmount(c.amount);
            Draw();
            // Each point is 100 from the centre on both axes, so about 141 away, which is inside
            // the circle's radius of 200 too.
            const Vec2 quadrant[4] = {{440, 860}, {440, 1060}, {640, 1060}, {640, 860}};
            for (int q = 0; q < 4; ++q)
                EXPECT_EQ(Red(PixelAt(quadrant[q].x, quadrant[q].y)), c.filled[q])
                    << c.name << " shape " << int(shape) << " quadrant " << q;
            EXPECT_NEAR(double(Count(area, Red)) / full, c.share, 0.02) << c.name << " shape " << int(shape);
        }
    }
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    Image* img = Box("Bar", {}, {10, 10}, Color::white());
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(ImageTest, ShapesAndPicturesAreTinted) {
    // A circle leaves its bounding box's corners empty; a rounded rect keeps its middle.
    Image* circle = Box("Dot", {-300, 0}, {300, 300}, Color::Hex("#FF0000"));
    circle->shape = ImageShape::Circle;
    Image* rounded = Box("Panel", {200, 0}, {400, 200}, Color::Hex("#FF0000"));
    rounded->shape = ImageShape::RoundedRect;
    rounded->cornerRadius = 60;
    // A white picture tinted green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    Image* pic = Box("Icon", {0, -500}, {200, 200}, Color::Hex("#00FF00"));
    pic->sprite = Picture::FromSurface(s, "white");
    Draw();
    EXPECT_TRUE(Red(PixelAt(240, 960)));
    // About 198 from the centre at (240, 960), beyond the radius of 150, yet inside the bounding
    // box.
    EXPECT_FALSE(Red(PixelAt(100, 820)));  // the circle's bottom-left corner
    EXPECT_TRUE(Red(PixelAt(740, 960)));
    // This corner's arc is centred at (600, 920) with radius 60: (544, 864) is about 79 away and
    // stays empty, (560, 880) about 57 and is filled.
    EXPECT_FALSE(Red(PixelAt(544, 864)));  // the rounded corner
    EXPECT_TRUE(Red(PixelAt(560, 880)));   // just inside the straight edge
    SDL_Color g = PixelAt(540, 460);
    // Low red and blue prove the tint was applied, as the untinted picture would be white.
    EXPECT_TRUE(g.g > 200 && g.r < 60 && g.b < 60);
}

}  // namespace tp::test

namespace tp::test {

TEST_F(ImageTest, PictureFilesLoadOnceAndMissingOnesAreReported) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tp_ui_picture_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const std::string file = (dir / "flag.png").string();
    ASSERT_EQ(ImageFiles::SavePng(s, file), true);
    SDL_FreeSurface(s);

    auto a = Picture::Load(file), b = Picture::Load(file);
    ASSERT_TRUE(a);
    // The same pointer shows that the second load shared the first picture.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->width(), 4);
    Image* img = Box("Flag", {}, {400, 400}, Color::white());
    img->sprite = a;
    img->preserveAspect = true;  // 4 x 2 inside 400 x 400: a 400 x 200 band
    Draw();
    EXPECT_GT(PixelAt(540, 960).b, 200);
    // The band spans y 860 to 1060, so 1120 is outside it but inside the box, where a stretched
    // picture would be blue.
    EXPECT_LT(PixelAt(540, 1120).b, 60);

    // Capture starts after the successful loads, so the one line counted comes from the missing
    // file.
    LogCapture log;
    EXPECT_EQ(Picture::Load((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    fs::remove_all(dir);
}

}  // namespace tp::test
