#pragma once
// The program's own cards (pause, how to play, advertisements and dialogs): their
// colours and the few building blocks they are made of. Positions are offsets of
// the element's centre from the parent's centre; sizes are in canvas units.
#include <string>

#include "content/Look.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp::card {

// Opaque: a card opens over the game's own panels, and nothing of theirs may read through it.
inline const Color kPanel = Color::Hex(Look::kInk);
inline const Color kInk = Color::Hex(Look::kInk);
inline const Color kSecondary = Color::Hex(Look::kSecondary);
inline const Color kGold = Color::Hex(Look::kGold);
inline const Color kGreen = Color::Hex(Look::kGreen);
inline const Color kRaised = Color::Hex("#2B3550");  // buttons and rows on a card

inline RectTransform* Rect(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

/// A filled shape: a card, a row, a button's face.
inline Image* Panel(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, Color c,
                    ImageShape shape = ImageShape::RoundedRect) {
    Image* img = Rect(s, name, parent, pos, size)->gameObject()->AddComponent<Image>();
    img->shape = shape;
    img->color = c;
    return img;
}

/// Text that takes no presses, wrapped in its rect and shrunk (down to `minFontSize`,
/// half its size unless given) until it fits.
inline Text* Label(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, Color c,
                   const std::string& text, TextAnchor align = TextAnchor::MiddleCenter, int minFontSize = 0) {
    Text* t = Rect(s, name, parent, pos, size)->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = align;
    t->wrap = true;
    t->bestFit = true;
    t->minFontSize = minFontSize > 0 ? minFontSize : fontSize / 2;
    t->raycastTarget = false;
    t->text = text;
    return t;
}

/// The game's type roles, on the cards as on its screens: titles, numbers and the
/// labels of buttons in the bold face; lines of explanation in the regular one.
inline Text* Bold(Text* t) {
    t->fontStyle = FontStyle::Bold;
    return t;
}

}  // namespace tp::card
