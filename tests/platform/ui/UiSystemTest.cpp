#include "UiFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

namespace tp::test {

// The pointer's answers are kept between presses while nothing they rest on changes.
// Each case changes one thing between two looks over the same points; the second look
// must see what a walk from scratch sees, and differ from the first.
class PointerAfterAChange : public UiFixture, public testing::WithParamInterface<const char*> {
public:
    using Change = void (*)(PointerAfterAChange&);
    static const std::vector<std::pair<const char*, Change>>& Changes() {
        static const std::vector<std::pair<const char*, Change>> changes = {
            {"MovedByItsAnchors", [](auto& t) { t.front->rectTransform()->setAnchoredPosition({100, 0}); }},
            {"Resized", [](auto& t) { t.front->rectTransform()->setSizeDelta({40, 40}); }},
            {"Scaled", [](auto& t) { t.front->transform()->setLocalScale({0.2f, 0.2f, 1}); }},
            {"ParentPlaced", [](auto& t) { t.holder->transform()->setLocalPosition({100, 0, 0}); }},
            {"Deactivated", [](auto& t) { t.front->gameObject()->SetActive(false); }},
            {"Activated", [](auto& t) { t.hidden->gameObject()->SetActive(true); }},
            {"GraphicDisabled", [](auto& t) { t.front->setEnabled(false); }},
            {"NoLongerATarget", [](auto& t) { t.front->raycastTarget = false; }},
            {"GroupFaded", [](auto& t) { t.group->alpha = 0; }},
            {"GroupLetsThrough", [](auto& t) { t.group->blocksRaycasts = false; }},
            {"Pressed", [](auto& t) { t.front->rectTransform()->pressScale = 0.2f; }},
            {"NewElement", [](auto& t) { t.Box("New", {150, 0}, {100, 100}, Color::white()); }},
            {"GroupAdded", [](auto& t) { t.front->gameObject()->template AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
            {"Reordered", [](auto& t) { t.back->transform()->SetAsLastSibling(); }},
            {"Reparented", [](auto& t) { t.back->transform()->SetParent(t.holder->transform(), false); }},
            {"CanvasSortedBelow", [](auto& t) { t.popup->sortingOrder = -1; }},
            {"CanvasScaled", [](auto& t) { t.popup->scaleFactor = 2; }},
            {"Destroyed", [](auto& t) {
                 t.scene().Destroy(t.front->gameObject());
                 t.scene().Frame(1.0 / 60, false);  // removed at the frame's end
             }},
        };
        return changes;
    }

protected:
    PointerAfterAChange() {
        back = Box("Back", {0, 0}, {400, 400}, Color::white());
        holder = Element("Holder", {0, 0}, {400, 400});
        group = holder->gameObject()->AddComponent<CanvasGroup>();
        front = Box("Front", {0, 0}, {200, 200}, Color::white(), holder->transform());
        hidden = Box("Hidden", {100, 0}, {100, 100}, Color::white(), holder->transform());
        hidden->gameObject()->SetActive(false);
        popup = scene().CreateObject("Popup")->AddComponent<Canvas>();
        popup->sortingOrder = 5;
        Box("Over", {-150, 150}, {100, 100}, Color::white(), popup->transform());
    }
    std::vector<std::string> Look() {
        std::vector<std::string> seen;
        for (float y : {-50.0f, 0.0f, 150.0f, 250.0f})
            for (float x : {-175.0f, -125.0f, -50.0f, 0.0f, 50.0f, 125.0f, 175.0f, 250.0f}) {
                Graphic* g = ui().Raycast(540 + x, 960 + y);
                seen.push_back(g ? g->gameObject()->name() : "-");
            }
        return seen;
    }

    Image *back, *front, *hidden;
    RectTransform* holder;
    CanvasGroup* group;
    Canvas* popup;
};

TEST_P(PointerAfterAChange, IsSeenByTheNextPress) {
    const std::string name = GetParam();
    const auto& changes = Changes();
    const auto change = std::find_if(changes.begin(), changes.end(), [&](const auto& c) { return name == c.first; });
    ASSERT_NE(change, changes.end());
    const std::vector<std::string> before = Look();
    change->second(*this);
    const std::vector<std::string> after = Look();
    canvas_->transform()->noteWatchedChange();  // the next look walks from scratch
    EXPECT_EQ(after, Look());
    EXPECT_NE(after, before);
}

INSTANTIATE_TEST_SUITE_P(Changes, PointerAfterAChange, testing::ValuesIn([] {
                             std::vector<const char*> names;
                             for (const auto& c : PointerAfterAChange::Changes()) names.push_back(c.first);
                             return names;
                         }()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace tp::test
