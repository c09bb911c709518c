/*
 * Starts UI tweens and steps the scene by hand at 60 frames a second, so no real time passes. It
 * checks values midway and at the end, and that destroying an element ends its tween.
 */
#include "UiFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace tp::test {

class UiTweensTest : public UiFixture {
protected:
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15 frames and 0.3 s gives 18.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) scene().Frame(1.0 / 60, false);
    }
};

TEST_F(UiTweensTest, EachTweenArrivesAfterItsDuration) {
    Image* img = Box("Plate", {-800, 0}, {200, 100}, Color::white());
    img->type = ImageType::Filled;
    img->setFillAmount(0);
    RectTransform* rt = img->rectTransform();
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    UiTweens::DOAnchorPos(rt, {100, 50}, 0.5f).SetEase(Ease::Linear);
    UiTweens::DOSizeDelta(rt, {300, 150}, 0.5f);
    UiTweens::DOColor(img, Color::Hex("#FF0000"), 0.5f);
    UiTweens::DOFade(group, 1, 0.5f);
    UiTweens::DOFillAmount(img, 1, 0.5f);

    Run(0.25f);
    // Linear easing from -800 to 100 is at -350 halfway.
    EXPECT_NEAR(rt->anchoredPosition().x, -350, 20);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1.0f);
    Run(0.3f);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{100, 50}));
    EXPECT_EQ(rt->sizeDelta(), (Vec2{300, 150}));
    EXPECT_EQ(img->color, Color::Hex("#FF0000"));
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(img->fillAmount(), 1);

    UiTweens::DOFade(img, 0, 0.5f);
    Run(0.6f);
    EXPECT_EQ(img->color.a, 0);
}

TEST_F(UiTweensTest, TweensDieWithTheirElement) {
    Image* img = Box("Coin", {0, 0}, {100, 100}, Color::white());
    // Lasts 1 s while the test runs only about 0.2 s, so the tween cannot have ended by finishing.
    Tween t = UiTweens::DOAnchorPos(img->rectTransform(), {500, 500}, 1);
    Run(0.1f);
    scene().Destroy(img->gameObject());
    Run(0.1f);  // the element is freed: the tween must not touch it again
    EXPECT_FALSE(t.IsActive());
}

}  // namespace tp::test
