/*
 * Builds the how-to-play card once, hidden, and returns its root and close button for the caller
 * to show and use. The card stacks a title, three step rows and a button, all placed by offsets
 * from their parent's centre. Closing is left to the caller's callback; the page does not hide
 * itself.
 */
#include "app/HowToPlayPage.h"

#include "app/CardKit.h"
#include "content/ScreenArt.h"
#include "content/Strings.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {

namespace {

using card::kGold;
using card::kInk;
using card::kPanel;
using card::kRaised;
using card::Panel;
using card::Rect;

// The card's texts keep two thirds of their size at the least.
Text* Label(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, Color c,
            TextAnchor align, const std::string& text) {
    // Integer arithmetic rounds down: size 72 may shrink to 48, and 44 to 29.
    return card::Label(s, name, parent, pos, size, fontSize, c, text, align, fontSize * 2 / 3);
}

}  // namespace

HowToPlayPage HowToPlayPage::Build(Scene& s, Transform* parent, std::function<void()> onClose) {
    HowToPlayPage page;
    Transform* card = Panel(s, "HowToPlay", parent, {0, 0}, {960, 1560}, kPanel)->transform();
    page.root = card->gameObject();
    card::Bold(Label(s, "Title", card, {0, 670}, {860, 110}, 72, Color::white(), TextAnchor::MiddleCenter,
                     Tr("howto.Title")));

    // One row per step: its number, its picture, its line.
    const char* lines[] = {"howto.Drag", "howto.Push", "howto.Reach"};
    const char* names[] = {"Step1", "Step2", "Step3"};
    for (int i = 0; i < 3; ++i) {
        // Row centres fall at 400, 30 and -340. With rows 340 high, a step of 370 leaves a gap of
        // 30 between them; a taller row needs a larger step.
        const float y = 400 - float(i) * 370;
        Image* row = Panel(s, names[i], card, {0, y}, {900, 340}, kRaised);
        row->raycastTarget = false;
        // Within the 900-wide row the picture spans -430 to -70 and the line below spans -50 to
        // 430, so widening either one uses up the 20 units between them.
        Image* pic = Rect(s, "Picture", row->transform(), {-250, 0}, {360, 300})->gameObject()->AddComponent<Image>();
        pic->sprite = ScreenArt::HowToPlay(i);
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        // The step's number sits on the picture's corner, like a sticker.
        Image* badge = Panel(s, "Number", pic->transform(), {-155, 125}, {64, 64}, kGold, ImageShape::Circle);
        badge->raycastTarget = false;
        Text* n = Label(s, "Digit", badge->transform(), {0, 0}, {64, 64}, 40, kInk, TextAnchor::MiddleCenter,
                        std::to_string(i + 1));
        card::Bold(n);
        Label(s, "Line", row->transform(), {190, 0}, {480, 300}, 44, Color::white(), TextAnchor::MiddleLeft,
              Tr(lines[i]));
    }

    Image* closeImg = Panel(s, "Close", card, {0, -670}, {460, 130}, kGold);
    page.close = closeImg->gameObject()->AddComponent<Button>();
    page.close->setTargetGraphic(closeImg);
    Text* label = Label(s, "Label", closeImg->transform(), {0, 0}, {420, 110}, 44, kInk, TextAnchor::MiddleCenter,
                        Tr("howto.Close"));
    card::Bold(label);
    // The callback is captured by copy because the button outlives this call; an empty one makes
    // the press do nothing.
    page.close->onClick.Subscribe([onClose] {
        if (onClose) onClose();
    });
    // Hidden only after the whole card is built; the caller activates the root to open it.
    page.root->SetActive(false);
    return page;
}

}  // namespace tp
