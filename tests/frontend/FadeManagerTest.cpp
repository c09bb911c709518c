// The screen element animator: each kind of animation in and out, the waits before
// moving and before hiding, the play button's fade-in-out, and the real start-up
// cover over the whole frame.
#include <gtest/gtest.h>

#include "frontend/FadeManager.h"
#include "frontend/GameplayUI.h"
#include "platform/ui/Text.h"
#include "tests/fixtures/MatchWorld.h"
#include "tests/platform/ui/UiFixture.h"

namespace tp {
namespace {

using Kind = ScreenElementAnimationType;

// Entry 0 belongs to the start-up cover, so the first element a test adds has index 1.
class FadeManagerTest : public test::UiFixture {
protected:
    FadeManagerTest() {
        fm = scene().CreateObject("FadeManager")->AddComponent<FadeManager>();
        // Entry 0 is played out at start-up: give it an element of its own.
        ElementAnimationDataClass first;
        first.MainObject = Box("StartupCover", {0, 0}, {1080, 1920}, Color::black())->gameObject();
        // The two lists hold separate copies of the settings, but both copies point at the same
        // object. Changing a time or a type for both directions therefore means changing both
        // entries.
        fm->FadeInSettings = {first};
        fm->FadeOutSettings = {first};
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.48 s is 28.8 frames and runs 29, and 0.04 s is
        // 2.4 and runs 2. Tests that check just before and just after a deadline count on this.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) scene().Frame(1.0 / 60, false);
    }
    /// A hidden image with a text beside it, described by `d` (MainObject filled in).
    ElementAnimationDataClass& Add(ElementAnimationDataClass d, bool text) {
        GameObject* go = text ? Element("Label", {0, 0}, {200, 80})->gameObject() : Box("Plate", {0, 0}, {200, 80}, Color::white())->gameObject();
        if (text) go->AddComponent<Text>()->text = "hi";
        // Starts hidden, so a later active state can only come from the fade-in.
        go->SetActive(false);
        d.MainObject = go;
        // Pushing to both lists together keeps one index valid for both directions. The reference
        // returned points into the vector, so another Add may invalidate it.
        fm->FadeInSettings.push_back(d);
        fm->FadeOutSettings.push_back(d);
        return fm->FadeInSettings.back();
    }
    FadeManager* fm = nullptr;
};

/// The state an animation drives, as one vector (colours as r, g, a).
Vec3 StateOf(const ElementAnimationDataClass& d) {
    GameObject* go = d.MainObject;
    switch (d.AnimationType) {
        case Kind::MOVE: {
            const Vec2 p = RectTransform::Of(go)->anchoredPosition();
            return {p.x, p.y, 0};
        }
        case Kind::ROTATE: return go->transform()->localEulerAngles();
        case Kind::SCALE: return go->transform()->localScale();
        case Kind::COLOR:
        // NONE reports the colour too, which lets a test see that the animation left it alone.
        // Blue is dropped, so a change in blue alone would go unnoticed.
        case Kind::NONE: {
            Graphic* g = go->GetComponent<Graphic>();
            return {g->color.r, g->color.g, g->color.a};
        }
    }
    return {};
}

TEST_F(FadeManagerTest, EachKindComesInToItsEndStateAndGoesOutToItsStartAndHides) {
    struct Case {
        Kind kind;
        UIElementType element;
        bool text;
    };
    const Case cases[] = {{Kind::MOVE, UIElementType::IMAGE, false},   {Kind::ROTATE, UIElementType::IMAGE, false},
                          {Kind::SCALE, UIElementType::IMAGE, false},  {Kind::COLOR, UIElementType::IMAGE, false},
                          {Kind::COLOR, UIElementType::TEXT, true},    {Kind::COLOR, UIElementType::RICHTEXT, true},
                          {Kind::NONE, UIElementType::IMAGE, false}};
    Run(0.1);
    for (const Case& c : cases) {
        ElementAnimationDataClass d;
        d.AnimationType = c.kind;
        d.ElementType = c.element;
        d.animatingTime = 0.4f;
        // The fade-in is checked at 0.05 s (still waiting), 0.15 s (shown and moving) and 0.6 s
        // (past the 0.1 s delay plus 0.4 s of movement). The fade-out is checked at 0.3 s and 0.45
        // s, on either side of its 0.4 s; the start delay does not put off the hide.
        d.AnimationStartDelay = 0.1f;
        d.AnimationEase = Ease::Linear;
        const bool colour = c.kind == Kind::COLOR;
        // ROTATE takes the last pair, turning from 80 to 10 degrees about z. COLOR and NONE
        // receive it as well, but their expected states do not come from it.
        d.StartingVector = c.kind == Kind::MOVE ? Vec3{-600, 40, 0} : c.kind == Kind::SCALE ? Vec3{0.2f, 0.2f, 1} : Vec3{0, 0, 80};
        d.EndVector = c.kind == Kind::MOVE ? Vec3{100, 40, 0} : c.kind == Kind::SCALE ? Vec3{1, 1, 1} : Vec3{0, 0, 10};
        d.StartColor = {1, 0, 0, 0};
        d.EndColor = {0, 1, 0, 1};
        // Colour states are compared as r, g, a, so the end colour {0, 1, 0, 1} becomes {0, 1, 1}
        // and the start colour {1, 0, 0, 0} becomes {1, 0, 0}.
        const Vec3 in = colour ? Vec3{0, 1, 1} : d.EndVector, out = colour ? Vec3{1, 0, 0} : d.StartingVector;
        ElementAnimationDataClass& e = Add(d, c.text);
        const int i = int(fm->FadeInSettings.size()) - 1;
        // NONE is expected to show and hide its element without altering it, so this state is the
        // reference for both directions.
        const Vec3 before = StateOf(e);

        fm->FadeInWithIndex(i);
        Run(0.05);
        EXPECT_FALSE(e.MainObject->activeSelf()) << int(c.kind) << ": waits its start delay";
        Run(0.1);
        EXPECT_TRUE(e.MainObject->activeSelf()) << int(c.kind);
        if (c.kind != Kind::NONE) EXPECT_NE(StateOf(e), in) << int(c.kind) << ": on its way";
        Run(0.45);
        EXPECT_TRUE(e.MainObject->activeSelf());
        EXPECT_EQ(StateOf(e), c.kind == Kind::NONE ? before : in) << int(c.kind);

        fm->FadeOutWithIndex(i);
        Run(0.3);
        EXPECT_TRUE(e.MainObject->activeSelf()) << int(c.kind) << ": shown while it moves out";
        Run(0.15);
        EXPECT_FALSE(e.MainObject->activeSelf()) << int(c.kind) << ": hidden after its time";
        EXPECT_EQ(StateOf(e), c.kind == Kind::NONE ? before : out) << int(c.kind);
    }
}

TEST_F(FadeManagerTest, AColourOfAnUnknownElementKindDoesNothingButTheHide) {
    ElementAnimationDataClass d;
    d.AnimationType = Kind::COLOR;
    // A value outside the element kinds used elsewhere here, standing for settings that name no
    // colourable element.
    d.ElementType = UIElementType(7);
    d.animatingTime = 0.2f;
    d.StartColor = {1, 0, 0, 0};
    d.EndColor = {0, 1, 0, 1};
    ElementAnimationDataClass& e = Add(d, false);
    Graphic* g = e.MainObject->GetComponent<Graphic>();
    fm->FadeInWithIndex(1);
    Run(0.3);
    EXPECT_FALSE(e.MainObject->activeSelf()) << "not even shown";
    EXPECT_EQ(g->color, Color::white());
    // The fade-in left the element hidden, so it is shown by hand; otherwise the hide at 0.2 s
    // could not be observed.
    e.MainObject->SetActive(true);
    fm->FadeOutWithIndex(1);
    Run(0.1);
    EXPECT_EQ(g->color, Color::white());
    Run(0.15);
    EXPECT_FALSE(e.MainObject->activeSelf());
}

TEST_F(FadeManagerTest, AFadeOutHidesItsElementAfterItsEndDelayAndItsTime) {
    ElementAnimationDataClass d;
    d.AnimationType = Kind::COLOR;
    d.AnimationEndDelay = 0.2f;
    d.animatingTime = 0.3f;
    ElementAnimationDataClass& e = Add(d, false);
    e.MainObject->SetActive(true);
    fm->FadeOutWithIndex(1);
    // The hide is due at 0.2 + 0.3 = 0.5 s, which is frame 30. This stops at frame 29 and the next
    // step ends at frame 31.
    Run(0.48);
    EXPECT_TRUE(e.MainObject->activeSelf());
    Run(0.04);
    EXPECT_FALSE(e.MainObject->activeSelf());
}

TEST_F(FadeManagerTest, FadeInOutStartsTheFadeOutHalfASecondAfterTheFadeInBegan) {
    Run(0.5);  // the start-up fade-out of entry 0 is over
    // Both times are below half a second, yet the fade-out must begin at the same moment. If it
    // were counted from the end of the fade-in, 0.2 would put it at 0.7 s, and the alpha would
    // still be 1 at the second check.
    for (float inTime : {0.2f, 0.45f}) {
        ElementAnimationDataClass& in = fm->FadeInSettings[0];
        ElementAnimationDataClass& out = fm->FadeOutSettings[0];
        for (ElementAnimationDataClass* d : {&in, &out}) {
            d->AnimationType = Kind::COLOR;
            d->AnimationEase = Ease::Linear;
        }
        fm->SetFadeColour(Color{0.2f, 0.4f, 0.6f, 1});
        in.animatingTime = inTime;
        out.animatingTime = 0.3f;
        Graphic* g = in.MainObject->GetComponent<Graphic>();
        fm->StartCoroutine(fm->FadeInOut());
        // 29 frames, one short of the half second.
        Run(0.49);
        EXPECT_EQ(g->color.a, 1) << "fade-in over, fade-out not yet begun (" << inTime << ")";
        Run(0.1);
        EXPECT_LT(g->color.a, 1) << "fading out (" << inTime << ")";
        // Only the alpha may move on the way out; red has to keep the theme's value exactly.
        EXPECT_EQ(g->color.r, 0.2f) << "in the theme's colour";
        // Ends near 0.88 s, past the 0.5 s start and the 0.3 s of fading.
        Run(0.3);
        EXPECT_FALSE(in.MainObject->activeSelf());
    }
}

TEST(StartupCover, CoversTheWholeFrameInTheThemeColourUntilItFades) {
    test::MatchWorld w;
    w.Load(3);
    w.Frames(1);
    GameObject* cover = GameplayUI::_instance->LoadingFadeIn;
    const UiRect r = RectTransform::Of(cover)->rect();
    EXPECT_EQ(r.width, 1080);
    EXPECT_EQ(r.height, 1920);
    // The size alone does not prove coverage: a full-size cover that is off centre would leave an
    // edge bare.
    EXPECT_EQ(RectTransform::Of(cover)->anchoredPosition(), (Vec2{0, 0}));
    w.Seconds(0.25);
    ASSERT_TRUE(cover->activeSelf());
    EXPECT_EQ(cover->GetComponent<Image>()->color.a, 1);
    w.Seconds(0.6);
    EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
}  // namespace tp
