/*
 * Checks how anchors, pivot, size delta and offsets turn into a rectangle on the 1080 x 1920
 * logical screen, with y up from the bottom left. The size is the anchor span plus the size delta,
 * and the anchored position places the pivot relative to the anchors. Children resolve against
 * their parent's rectangle, and the ordinary transform and the anchored position are two views of
 * one placement.
 */
#include "UiFixture.h"

namespace tp::test {

namespace {
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    UiRect expected;  // on the logical screen
};
}  // namespace

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPlaceTheRectOnTheScreen) {
    // In the stretched case the anchors span the whole screen, so the width is 1080 - 100 = 980
    // and the height 1920 - 200 = 1720, leaving margins of 50 and 100. In the last case the pivot
    // is the top-left corner, placed at 540, 300, so the bottom edge is at 300 - 60 = 240.
    const AnchorCase cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
        {"pivot off centre", {.5f, 0}, {.5f, 0}, {0, 1}, {0, 300}, {80, 60}, {540, 240, 80, 60}},
    };
    for (const auto& c : cases) {
        RectTransform* rt = RectTransform::Create(scene(), c.name, root());
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.pos);
        UiRect s = rt->screenRect();
        EXPECT_NEAR(s.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(s.y, c.expected.y, 0.01f) << c.name;
        EXPECT_NEAR(s.width, c.expected.width, 0.01f) << c.name;
        EXPECT_NEAR(s.height, c.expected.height, 0.01f) << c.name;
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsRectAndScale) {
    RectTransform* panel = RectTransform::Create(scene(), "Panel", root());
    panel->setAnchors({0, 0}, {0, 0});
    panel->setPivot({0, 0});
    panel->setSizeDelta({500, 400});
    panel->setAnchoredPosition({100, 100});
    RectTransform* badge = RectTransform::Create(scene(), "Badge", panel->transform());
    badge->setAnchors({1, 1}, {1, 1});
    badge->setPivot({1, 1});
    badge->setSizeDelta({50, 40});
    // The panel's top-right corner is at 600, 500, and the badge's own top-right corner sits on
    // it: 600 - 50 = 550 and 500 - 40 = 460.
    EXPECT_EQ(badge->screenRect(), (UiRect{550, 460, 50, 40}));

    // The anchors keep the badge in the corner when the panel grows...
    panel->setSizeDelta({600, 500});
    EXPECT_EQ(badge->screenRect(), (UiRect{650, 560, 50, 40}));
    // ...and the panel's scale (a pop-up animation) scales it around the panel's pivot.
    panel->transform()->setLocalScale({0.5f, 0.5f, 1});
    // The pivot at 100, 100 stays put while the panel shrinks to 300 x 250. Its corner moves to
    // 400, 350 and the badge, now 25 x 20, starts at 375, 330.
    EXPECT_EQ(badge->screenRect(), (UiRect{375, 330, 25, 20}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = Element("Coin", {0, 0}, {100, 100});
    rt->transform()->setPosition({300, 400, 0});  // as an animation clip or a pool would
    // The anchors are at the screen's centre, 540, 960, so the anchored position is the world
    // position minus that point.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{300 - 540, 400 - 960}));
    EXPECT_EQ(rt->screenRect(), (UiRect{250, 350, 100, 100}));
    rt->setAnchoredPosition({10, 0});
    EXPECT_EQ(rt->transform()->position(), (Vec3{550, 960, 0}));
}

TEST_F(RectTransformTest, OffsetsStretchBetweenTheAnchors) {
    RectTransform* rt = RectTransform::Create(scene(), "Fill", root());
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({20, 30});
    rt->setOffsetMax({-40, -50});
    // Offsets are measured from the matching anchor corner, so the rect runs from 20 to 1080 - 40
    // = 1040 across and from 30 to 1920 - 50 = 1870 up.
    EXPECT_EQ(rt->screenRect(), (UiRect{20, 30, 1020, 1840}));
    EXPECT_EQ(rt->offsetMin(), (Vec2{20, 30}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-40, -50}));
}

}  // namespace tp::test
