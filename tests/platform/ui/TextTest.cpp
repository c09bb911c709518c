/*
 * Checks text at three levels: TextLayout::Parse turning tags into spans, the layout wrapping and
 * shrinking those spans, and the pixels that reach the frame. The pixel tests change a label, call
 * Draw and count ink again, since the counts see just the last drawn frame. The layout tests read
 * lines, runs and sizes directly and draw nothing.
 */
#include <SDL2/SDL_ttf.h>

#include "UiFixture.h"
#include "platform/ui/FontCache.h"

namespace tp::test {

class TextTest : public UiFixture {
protected:
    Text* Label(const std::string& s, Vec2 pos, Vec2 size, int fontSize = 72) {
        auto* t = Element("Label", pos, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
};

TEST_F(TextTest, ChineseTextDrawsInsideItsRect) {
    const char* samples[] = {"等级", "玩家", "干的不错！"};
    TTF_Font* f = FontCache::Get(72, TTF_STYLE_NORMAL);
    ASSERT_NE(f, nullptr);
    for (Uint32 cp : {0x7B49u, 0x7EA7u, 0x73A9u, 0x5BB6u, 0x5E72u, 0x9519u, 0xFF01u})
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << std::hex << cp;  // real glyphs, not boxes

    for (const char* s : samples) {
        Text* t = Label(s, {0, 0}, {600, 200});
        Draw();
        // The label's own rectangle in logical units: x from 540 - 300 = 240, y from 960 - 100 =
        // 860 up to 1060.
        UiRect inside{240, 860, 600, 200};
        EXPECT_GT(Count(inside, NotBlack), 300) << s;
        // The two bands end at y = 850 and start at y = 1070, which leaves 10 units of slack above
        // and below the rectangle.
        EXPECT_EQ(Count({0, 0, 1080, 850}, NotBlack) + Count({0, 1070, 1080, 850}, NotBlack), 0) << s;
        // Hidden so that its ink is not counted with the next sample's.
        t->gameObject()->SetActive(false);
    }
}

TEST_F(TextTest, RichTextTagsChangeColourSizeAndWeight) {
    auto white = [](SDL_Color c) { return c.r > 150 && c.g > 150 && c.b > 150; };
    auto red = [](SDL_Color c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    const UiRect area{140, 760, 800, 400};
    Text* t = Label("WWWW", {0, 0}, {800, 400});
    Draw();
    const int plainInk = Count(area, NotBlack);
    EXPECT_GT(Count(area, white), 100);
    EXPECT_EQ(Count(area, red), 0);

    t->text = "<color=#FF0000>WWWW</color>";
    Draw();
    EXPECT_GT(Count(area, red), 100);
    EXPECT_EQ(Count(area, white), 0);

    t->text = "<b>WWWW</b>";
    Draw();
    EXPECT_GT(Count(area, NotBlack), plainInk * 1.1);

    t->text = "<size=36>WWWW</size>";
    Draw();
    // Half the font size covers roughly a quarter of the area, so a limit of half leaves room for
    // antialiased edges.
    EXPECT_LT(Count(area, NotBlack), plainInk * 0.5);

    // Fading the text fades a tagged run as well.
    t->text = "<color=#FF0000>WWWW</color>";
    t->color.a = 0;
    Draw();
    EXPECT_EQ(Count(area, NotBlack), 0);
}

TEST(TextLayoutParse, UnknownOrMalformedTagsStayText) {
    TextLayout::Settings s;
    s.fontSize = 40;
    struct Case { const char* in; const char* shown; };
    const Case cases[] = {
        {"<b>bold</b> plain", "bold plain"},
        {"a<color=#12345>b</color>", "a<color=#12345>b"},  // bad colour: tag shown, closer eaten
        {"<size=abc>x</size>", "<size=abc>x"},
        {"<blink>x", "<blink>x"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"open <b", "open <b"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Joining the spans' text shows which tags were consumed, because a consumed tag leaves no
        // characters behind.
        for (auto& sp : TextLayout::Parse(c.in, s)) shown += sp.text;
        EXPECT_EQ(shown, c.shown) << c.in;
    }
    auto spans = TextLayout::Parse("<size=20><color=#00FF0080>g</color></size>n", s);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].size, 20);
    EXPECT_TRUE(spans[0].hasColor);
    // Eight hex digits carry alpha in the last pair: 0x80 is 128 of 255.
    EXPECT_NEAR(spans[0].color.a, 128 / 255.0f, 1e-4);
    // After both closing tags the size falls back to the 40 from the settings.
    EXPECT_EQ(spans[1].size, 40);
    EXPECT_FALSE(spans[1].hasColor);
}

TEST_F(TextTest, WrapsLatinAtSpacesAndChineseAnywhere) {
    Text* latin = Label("alpha beta gamma delta", {0, 0}, {260, 600}, 44);
    const auto& l = latin->layout();
    ASSERT_GE(l.lines().size(), 2u);
    for (const auto& line : l.lines()) EXPECT_LE(line.width, 260.5f);
    for (const auto& run : l.runs()) {  // no word is split
        EXPECT_EQ(run.text.find("alp "), std::string::npos);
        // The space where a line breaks must not be carried over to start the next run.
        EXPECT_NE(run.text.front(), ' ');
    }

    Text* cjk = Label("干的不错干的不错干的不错", {0, 0}, {200, 600}, 44);
    EXPECT_GE(cjk->layout().lines().size(), 3u);
    for (const auto& line : cjk->layout().lines()) EXPECT_LE(line.width, 200.5f);

    cjk->wrap = false;
    // Changing the field is enough: the next layout() call must already reflect it.
    EXPECT_EQ(cjk->layout().lines().size(), 1u);
    EXPECT_GT(cjk->preferredWidth(), 400);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = Label("一二三四五六七八九十", {0, 0}, {300, 60}, 96);
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 8;
    EXPECT_LT(t->usedFontSize(), 96);
    EXPECT_LE(t->layout().width(), 300.5f);
    EXPECT_LE(t->layout().height(), 60.5f);
    t->rectTransform()->setSizeDelta({2000, 300});
    // With room again the size returns to the full 96, so fitting has to start from fontSize and
    // not from the last shrunken result.
    EXPECT_EQ(t->usedFontSize(), 96);
}

}  // namespace tp::test
