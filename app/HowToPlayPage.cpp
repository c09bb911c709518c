#include "app/HowToPlayPage.h"

#include "content/ScreenArt.h"
#include "content/Strings.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {

namespace {

const Color kPanel = [] { Color c = Color::Hex("#1C2333"); c.a = 0.96f; return c; }();
const Color kGold = Color::Hex("#FFC83D");
const Color kInk = Color::Hex("#1C2333");
const Color kStep = Color::Hex("#2B3550");

RectTransform* Rect(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

Text* Label(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, Color c,
            TextAnchor align, const std::string& text) {
    Text* t = Rect(s, name, parent, pos, size)->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = align;
    t->wrap = true;
    t->bestFit = true;
    t->minFontSize = fontSize * 2 / 3;
    t->raycastTarget = false;
    t->text = text;
    return t;
}

}  // namespace

HowToPlayPage HowToPlayPage::Build(Scene& s, Transform* parent, std::function<void()> onClose) {
    HowToPlayPage page;
    RectTransform* card = Rect(s, "HowToPlay", parent, {0, 0}, {960, 1560});
    Image* bg = card->gameObject()->AddComponent<Image>();
    bg->shape = ImageShape::RoundedRect;
    bg->color = kPanel;
    page.root = card->gameObject();
    Label(s, "Title", card->transform(), {0, 670}, {860, 110}, 72, Color::white(), TextAnchor::MiddleCenter,
          Tr("howto.Title"));

    // One row per step: its number, its picture, its line.
    const char* lines[] = {"howto.Drag", "howto.Push", "howto.Reach"};
    const char* names[] = {"Step1", "Step2", "Step3"};
    for (int i = 0; i < 3; ++i) {
        const float y = 400 - float(i) * 370;
        RectTransform* row = Rect(s, names[i], card->transform(), {0, y}, {900, 340});
        Image* rowBg = row->gameObject()->AddComponent<Image>();
        rowBg->shape = ImageShape::RoundedRect;
        rowBg->color = kStep;
        rowBg->raycastTarget = false;
        Image* pic = Rect(s, "Picture", row->transform(), {-250, 0}, {360, 300})->gameObject()->AddComponent<Image>();
        pic->sprite = ScreenArt::HowToPlay(i);
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        // The step's number sits on the picture's corner, like a sticker.
        RectTransform* badge = Rect(s, "Number", pic->transform(), {-155, 125}, {64, 64});
        Image* disc = badge->gameObject()->AddComponent<Image>();
        disc->shape = ImageShape::Circle;
        disc->color = kGold;
        disc->raycastTarget = false;
        Text* n = Label(s, "Digit", badge->transform(), {0, 0}, {64, 64}, 40, kInk, TextAnchor::MiddleCenter,
                        std::to_string(i + 1));
        n->fontStyle = FontStyle::Bold;
        Label(s, "Line", row->transform(), {190, 0}, {480, 300}, 44, Color::white(), TextAnchor::MiddleLeft,
              Tr(lines[i]));
    }

    RectTransform* closeRect = Rect(s, "Close", card->transform(), {0, -670}, {460, 130});
    Image* closeImg = closeRect->gameObject()->AddComponent<Image>();
    closeImg->shape = ImageShape::RoundedRect;
    closeImg->color = kGold;
    page.close = closeRect->gameObject()->AddComponent<Button>();
    page.close->setTargetGraphic(closeImg);
    Text* label = Label(s, "Label", closeRect->transform(), {0, 0}, {420, 110}, 44, kInk, TextAnchor::MiddleCenter,
                        Tr("howto.Close"));
    label->fontStyle = FontStyle::Bold;
    page.close->onClick.Subscribe([onClose] {
        if (onClose) onClose();
    });
    page.root->SetActive(false);
    return page;
}

}  // namespace tp
