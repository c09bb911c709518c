#pragma once
// The building blocks of the screens: anchored nodes, panels, pictures, labels and
// buttons in the screens' palette, and what every screen builder is handed.
#include <memory>
#include <string>

#include "content/Look.h"
#include "content/ScreensContent.h"
#include "content/ScreensData.h"
#include "content/Strings.h"
#include "platform/render/AnimationClip.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {

class GameplayUI;
class Picture;
class ScoreManager;

namespace screens {

// ---- the palette (from the look table) ---------------------------------------------------------
inline const Color kPanel = [] { Color c = Color::Hex(Look::kInk); c.a = 0.92f; return c; }();
inline const Color kInk = Color::Hex(Look::kInk);
inline const Color kCard = kInk;  // a panel opened over a screen: opaque, so nothing under it reads through
inline const Color kText = Color::white();
inline const Color kSecondary = Color::Hex(Look::kSecondary);
inline const Color kGold = Color::Hex(Look::kGold);
inline const Color kGreen = Color::Hex(Look::kGreen);
inline const Color kRed = Color::Hex(Look::kWarning);
inline const Color kBlue = Color::Hex(Look::kLocal);
inline const Color kOrange = Color::Hex(Look::kBot);
inline const Color kField = Color::Hex(Look::kField);
inline const Color kShade{0, 0, 0, 0.5f};      // behind the end of a match
inline const Color kDeepShade{0, 0, 0, 0.55f};  // behind the pop-ups that stop time
inline const Color kWheelGlow = [] { Color c = Color::Hex(Look::kGold); c.a = 0.35f; return c; }();
constexpr int kTitle = 96, kHeadline = 72, kBody = 44, kLabel = 36;

// ---- building blocks -----------------------------------------------------------------------------
// Positions are anchored: `anchor` is a point of the parent's rectangle (0..1 each
// way, origin bottom-left) and `pos` the element's centre offset from it.
// Either kind of parent handle will do.
struct Parent {
    Transform* t;
    Parent(Transform* x) : t(x) {}
    Parent(RectTransform* r) : t(r->transform()) {}
};

struct Ui {
    Scene& scene;

    RectTransform* Node(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        RectTransform* rt = RectTransform::Create(scene, name, parent.t);
        rt->setAnchors(anchor, anchor);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    RectTransform* Stretch(const std::string& name, Parent parent) {
        RectTransform* rt = RectTransform::Create(scene, name, parent.t);
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        rt->setAnchoredPosition({0, 0});
        return rt;
    }
    /// A layer over the field: the reference frame (1080 x 1920) standing on the
    /// frame's bottom. On a frame taller than 9:16 the field keeps its place above the
    /// bottom and shows more above, so what is placed over the field goes with it.
    RectTransform* OverField(const std::string& name, Parent parent) {
        RectTransform* rt = Node(name, parent, {0.5f, 0}, {0, 0}, {1080, 1920});
        rt->setPivot({0.5f, 0});
        rt->setAnchoredPosition({0, 0});
        return rt;
    }
    Image* Panel(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                 ImageShape shape = ImageShape::RoundedRect) {
        auto* img = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
        img->color = c;
        img->shape = shape;
        return img;
    }
    Image* Cover(const std::string& name, Parent parent, Color c) {
        auto* img = Stretch(name, parent)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Image* Picture(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   std::shared_ptr<tp::Picture> pic) {
        auto* img = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
        img->sprite = std::move(pic);
        img->preserveAspect = true;
        img->raycastTarget = false;
        return img;
    }
    Text* Label(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& s,
                int fontSize, Color c = kText, FontStyle style = FontStyle::Normal) {
        auto* t = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->color = c;
        t->fontStyle = style;
        t->alignment = TextAnchor::MiddleCenter;
        t->bestFit = true;
        t->minFontSize = fontSize / 2;
        t->wrap = true;
        t->raycastTarget = false;
        return t;
    }
    // The same, placed by an authored box.
    RectTransform* Node(const std::string& name, Parent parent, const ScreenBox& b) {
        return Node(name, parent, b.at, b.pos, b.size);
    }
    Image* Panel(const std::string& name, Parent parent, const ScreenBox& b, Color c,
                 ImageShape shape = ImageShape::RoundedRect) {
        return Panel(name, parent, b.at, b.pos, b.size, c, shape);
    }
    Image* Picture(const std::string& name, Parent parent, const ScreenBox& b, std::shared_ptr<tp::Picture> pic) {
        return Picture(name, parent, b.at, b.pos, b.size, std::move(pic));
    }
    Text* Label(const std::string& name, Parent parent, const ScreenBox& b, const std::string& s, int fontSize,
                Color c = kText, FontStyle style = FontStyle::Normal) {
        return Label(name, parent, b.at, b.pos, b.size, s, fontSize, c, style);
    }
    Button* MakeButton(const std::string& name, Parent parent, const ScreenBox& b, const std::string& label,
                       bool primary, int fontSize = kBody) {
        return MakeButton(name, parent, b.at, b.pos, b.size, label, primary, fontSize);
    }
    // Primary actions are gold with dark type; the others take the panel colour.
    Button* MakeButton(const std::string& name, Parent parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& label, bool primary, int fontSize = kBody) {
        Image* bg = Panel(name, parent, anchor, pos, size, primary ? kGold : kPanel);
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->setTargetGraphic(bg);
        if (!label.empty())
            Label("Label", bg->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 24, size.y - 12}, label, fontSize,
                  primary ? kInk : kText, FontStyle::Bold);
        return b;
    }
};

inline void Hide(Component* c) { c->gameObject()->SetActive(false); }
inline void Hide(GameObject* go) { go->SetActive(false); }

inline std::shared_ptr<const AnimationClip> Clip(std::shared_ptr<AnimationClip> c) { return c; }

/// `box("home.Title")`: where an element sits; `text("home.Title")`: what it says in
/// the language shown.
struct BoxOf {
    const ScreensData& data;
    const ScreenBox& operator()(std::string_view key) const { return data.Box(key); }
};
struct TextOf {
    const StringTable& strings;
    Language language;
    const std::string& operator()(std::string_view key) const { return strings.Get(key, language); }
};

/// What a screen builder is handed: the kit, the authored values, what has been built
/// so far, the pieces several screens share, and the element and text lookups.
struct ScreenContext {
    Ui ui;
    const ScreensData& data;
    FrontEnd& frontEnd;      // the controls built so far, for tests and the autopilot
    GameplayUI& gameplay;    // the front end's screen logic, whose fields the screens fill
    ScoreManager& score;     // the coin counts that the balance labels show
    Transform* root;         // the front-end canvas
    std::shared_ptr<tp::Picture> coin;
    BoxOf box;
    TextOf text;
};

}  // namespace screens
}  // namespace tp
