#include "UiFixture.h"

#include <cmath>

#include "platform/render/Display.h"
#include "platform/ui/CanvasGroup.h"

namespace tp::test {

class UiSystemTest : public UiFixture {};

TEST_F(UiSystemTest, TheFramesDrawPassPutsCanvasesOverTheWorld) {
    Display display(Display::Options{});
    Display::SetCurrent(&display);
    ASSERT_TRUE(display.ok());
    Image* img = Box("Banner", {}, {200, 200}, Color::Hex("#FF0000"));
    img->rectTransform()->setAnchors({0, 1}, {0, 1});  // top-left corner of the frame
    img->rectTransform()->setPivot({0, 1});
    scene().Frame(1.0 / 60, true);
    // Real pixels of the 540 x 960 frame, origin at the top-left.
    EXPECT_EQ(display.ReadPixel(20, 20) >> 8, 0xFF0000u);
    EXPECT_NE(display.ReadPixel(20, 200) >> 8, 0xFF0000u);
    ui().ReleaseTextures();
    Display::SetCurrent(nullptr);
}

// The pointer takes the topmost raycast target under it, through scaled and turned
// parents, past graphics that are no target and groups that let it through; a move
// between two presses is seen by the second.
TEST_F(UiSystemTest, PointerFindsTheTopmostTargetThroughScaledAndTurnedParents) {
    Box("Back", {0, 0}, {400, 400}, Color::white());
    Box("Label", {0, 0}, {200, 200}, Color::white())->raycastTarget = false;
    RectTransform* scaled = Element("Scaled", {-300, 500}, {10, 10});
    scaled->transform()->setLocalScale({2, 2, 1});
    Box("Small", {0, 0}, {50, 50}, Color::white(), scaled->transform());
    RectTransform* turned = Element("Turned", {300, -500}, {10, 10});
    turned->transform()->setLocalEulerAngles({0, 0, 45});
    Box("Diamond", {0, 0}, {100, 100}, Color::white(), turned->transform());
    RectTransform* glass = Element("Glass", {150, 0}, {100, 100});
    glass->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Box("Pane", {0, 0}, {100, 100}, Color::white(), glass->transform());
    Image* handle = Box("Handle", {0, 40}, {20, 20}, Color::white(), glass->transform());
    auto* own = handle->gameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;

    auto hitAt = [&](float x, float y) -> std::string {
        Graphic* g = ui().Raycast(540 + x, 960 + y);
        return g ? g->gameObject()->name() : "-";
    };
    const struct {
        float x, y;
        const char* hit;
    } cases[] = {
        {0, 0, "Back"},                // the label in front is no target
        {-300 + 45, 500, "Small"},     // 50 x 50 twice as large
        {-300 + 55, 500, "-"},
        {300 + 60, -500, "Diamond"},   // turned by 45: a corner reaches out to 70
        {300 + 45, -500 + 45, "-"},
        {150, 0, "Back"},              // through the glass
        {150, 40, "Handle"},           // its own group blocks
        {600, 0, "-"},
    };
    for (const auto& d : ui().DrawnNow())  // drawn where the pointer finds it
        if (d.graphic->gameObject()->name() == "Diamond") {
            EXPECT_NEAR(d.box.width, 100 * std::sqrt(2.0f), 0.01f);
        }
    for (const auto& c : cases) EXPECT_EQ(hitAt(c.x, c.y), c.hit) << c.x << ", " << c.y;

    scaled->setAnchoredPosition({-300, 300});
    EXPECT_EQ(hitAt(-300 + 45, 500), "-");
    EXPECT_EQ(hitAt(-300 + 45, 300), "Small");
    own->blocksRaycasts = false;
    EXPECT_EQ(hitAt(150, 40), "Back");
}

}  // namespace tp::test
