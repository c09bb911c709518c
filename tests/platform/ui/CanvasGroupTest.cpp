/*
 * Checks how a canvas group's alpha, raycast blocking and interactability affect both drawing and
 * pointer input. A blue button in the group lies over a red one on another canvas, so the colour
 * of the centre pixel shows what was drawn and the two click counters show who received the tap.
 * The fixture's constructor builds this stack, and the tests then change only the group.
 */
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace tp::test {

// A popup canvas in front of the main canvas, sorted above it though created first.
class CanvasGroupTest : public UiFixture {
protected:
    CanvasGroupTest() {
        popupCanvas = scene().CreateObject("Popup")->AddComponent<Canvas>();
        // Creation and registration order both put the popup first, so only the higher sorting
        // order can place it in front.
        popupCanvas->sortingOrder = 10;
        canvas_->sortingOrder = 0;
        canvas_->setEnabled(false);  // re-enabled after the popup, so it registers later
        canvas_->setEnabled(true);

        Image* behind = Box("Behind", {0, 0}, {400, 400}, Color::Hex("#FF0000"));
        behind->gameObject()->AddComponent<Button>()->onClick.Subscribe([this] { ++behindClicks; });

        RectTransform* panel = Element("Panel", {0, 0}, {600, 600}, popupCanvas->transform());
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        Image* front = Box("Front", {0, 0}, {600, 600}, Color::Hex("#0000FF"), panel->transform());
        front->gameObject()->AddComponent<Button>()->onClick.Subscribe([this] { ++frontClicks; });
    }
    void Tap() {
        ui().HandlePointer(UiSystem::PointerType::Down, 540, 960);
        ui().HandlePointer(UiSystem::PointerType::Up, 540, 960);
    }

    Canvas* popupCanvas = nullptr;
    CanvasGroup* group = nullptr;
    int behindClicks = 0, frontClicks = 0;
};

TEST_F(CanvasGroupTest, GroupDecidesWhatShowsAndWhatTakesThePointer) {
    struct Case {
        const char* name;
        float alpha;
        bool blocks, interactable;
        bool frontShown;
        int frontClicks, behindClicks;
    };
    // Alpha 0 lets the tap through even with blocksRaycasts set. Turning blocksRaycasts off keeps
    // the button visible but passes the tap on, while turning interactable off swallows the tap so
    // that neither button is clicked.
    const Case cases[] = {
        {"visible", 1, true, true, true, 1, 0},
        {"faded out", 0, true, true, false, 0, 1},
        {"lets the pointer through", 1, false, true, true, 0, 1},
        {"inert but covering", 1, true, false, true, 0, 0},
    };
    for (const auto& c : cases) {
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocks;
        group->interactable = c.interactable;
        // The counters belong to the fixture and would otherwise carry over from the previous
        // case.
        frontClicks = behindClicks = 0;
        Draw();
        SDL_Color px = PixelAt(540, 960);
        EXPECT_EQ(px.b > 60, c.frontShown) << c.name;  // an inert control shows dimmed
        // Strong red with little blue means the back button shows through undimmed.
        EXPECT_EQ(px.r > 200 && px.b < 60, !c.frontShown) << c.name;
        Tap();
        EXPECT_EQ(frontClicks, c.frontClicks) << c.name;
        EXPECT_EQ(behindClicks, c.behindClicks) << c.name;
    }
}

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    group->alpha = 0.5f;
    Draw();
    SDL_Color px = PixelAt(540, 960);  // half blue over red
    // Half of 255 from each layer gives about 128; the tolerance absorbs rounding.
    EXPECT_NEAR(px.b, 128, 4);
    EXPECT_NEAR(px.r, 128, 4);
}

}  // namespace tp::test
