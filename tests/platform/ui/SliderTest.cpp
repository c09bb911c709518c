/*
 * Takes one slider through its setters and then a press, drag and release, checking the clamped
 * value, the fill's rectangle and its drawn pixels. The final check compares the whole list of
 * notifications, so the order of the steps matters.
 */
#include "UiFixture.h"
#include "platform/ui/Slider.h"

namespace tp::test {

class SliderTest : public UiFixture {};

TEST_F(SliderTest, ValueStretchesTheFillAndFollowsThePointer) {
    Image* bg = Box("Health", {0, 0}, {800, 60}, Color::Hex("#1C2333"));
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    RectTransform* area = RectTransform::Create(scene(), "Fill Area", bg->transform());
    area->setAnchors({0, 0}, {1, 1});
    area->setSizeDelta({0, 0});
    Image* fill = Box("Fill", {0, 0}, {0, 0}, Color::Hex("#5EC8FF"), area->transform());
    slider->fillRect = fill->rectTransform();
    std::vector<float> seen;
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    slider->setMaxValue(100);
    slider->setValue(150);
    EXPECT_EQ(slider->value(), 100);
    slider->setValue(40);
    // The 800-wide bar is centred, so it starts at x = 540 - 400 = 140; 40 of 100 fills 320 of its
    // width.
    EXPECT_EQ(fill->rectTransform()->screenRect(), (UiRect{140, 930, 320, 60}));
    Draw();
    EXPECT_GT(PixelAt(300, 960).b, 200);
    EXPECT_LT(PixelAt(500, 960).b, 100);

    ui().HandlePointer(UiSystem::PointerType::Down, 340, 960);  // a quarter along
    EXPECT_NEAR(slider->value(), 25, 0.01);
    ui().HandlePointer(UiSystem::PointerType::Drag, 2000, 960);  // past the end
    EXPECT_EQ(slider->value(), 100);
    ui().HandlePointer(UiSystem::PointerType::Up, 2000, 960);

    slider->setMaxValue(10);
    EXPECT_EQ(slider->value(), 10);
    // Raising the maximum and releasing the pointer add no entry; lowering the maximum does,
    // because it pulls the value from 100 to 10.
    EXPECT_EQ(seen, (std::vector<float>{100, 40, 25, 100, 10}));
}

}  // namespace tp::test
