/*
 * Sends pointer presses, drags and releases to the UI system and checks how buttons and toggles
 * react. HandlePointer's result says whether the UI took the event or left it to the world.
 * Coordinates are on the logical screen, whose centre, 540, 960, is where the controls stand. A
 * click needs a press followed by a release on the same control.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace tp::test {

class ButtonTest : public UiFixture {
protected:
    using P = UiSystem::PointerType;
    Button* MakeButton(Vec2 pos, int* clicks) {
        Image* img = Box("Play", pos, {300, 120}, Color::Hex("#FFC83D"));
        auto* b = img->gameObject()->AddComponent<Button>();
        // The pointer is captured by value, so the caller's counter must live as long as clicks
        // can arrive.
        b->onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(ButtonTest, ReleaseOnTheButtonClicksIt) {
    int clicks = 0;
    Button* b = MakeButton({0, 0}, &clicks);
    EXPECT_FALSE(ui().HandlePointer(P::Down, 100, 100));  // nothing there: the world gets it
    EXPECT_FALSE(ui().HandlePointer(P::Up, 100, 100));

    EXPECT_TRUE(ui().PointerOverUi(540, 960));
    EXPECT_TRUE(ui().HandlePointer(P::Down, 540, 960));
    EXPECT_TRUE(b->isPressed());
    // Pressing multiplies the image's own colour by the tint; it does not replace it.
    EXPECT_EQ(b->targetGraphic()->effectiveColor().r, Color::Hex("#FFC83D").r * b->pressedColor.r);
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->pressScale, b->pressedScale);
    // The button is 300 x 120 around the centre, spanning 390 to 690 and 900 to 1020, so this drag
    // stays on it and the press survives.
    EXPECT_TRUE(ui().HandlePointer(P::Drag, 560, 970));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui().HandlePointer(P::Up, 560, 970));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->pressScale, 1.0f);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrNotInteractable) {
    int clicks = 0;
    Button* b = MakeButton({0, 0}, &clicks);
    ui().HandlePointer(P::Down, 540, 960);
    EXPECT_TRUE(ui().HandlePointer(P::Drag, 100, 100));  // the UI keeps the press it took
    EXPECT_TRUE(ui().HandlePointer(P::Up, 100, 100));
    EXPECT_EQ(clicks, 0);

    // A second press before any release ends the first one, without a click.
    ui().HandlePointer(P::Down, 540, 960);
    EXPECT_FALSE(ui().HandlePointer(P::Down, 100, 100));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 0);

    // A disabled button still takes the press, so the world behind it gets nothing, but it neither
    // looks pressed nor clicks.
    b->interactable = false;
    EXPECT_TRUE(ui().HandlePointer(P::Down, 540, 960));  // still covers the world
    EXPECT_FALSE(b->isPressed());
    ui().HandlePointer(P::Up, 540, 960);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentTint(), b->disabledColor);

    b->interactable = true;
    // Inactive differs from not interactable: the button no longer covers anything.
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(ui().HandlePointer(P::Down, 540, 960));
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndShowsItsMark) {
    Image* bg = Box("Haptics", {0, 0}, {120, 120}, Color::white());
    auto* toggle = bg->gameObject()->AddComponent<Toggle>();
    Image* mark = Box("Check", {0, 0}, {60, 60}, Color::black(), bg->transform());
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    for (int i = 0; i < 2; ++i) {
        ui().HandlePointer(P::Down, 540, 960);
        ui().HandlePointer(P::Up, 540, 960);
    }
    // The toggle starts on, so the first click reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(mark->enabled());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->enabled());
    // The silent setter updated the mark but added no notification.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace tp::test
