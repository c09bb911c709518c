/*
 * Builds the three upgrade controls, the preview figures behind them and the bought-upgrade
 * effect, and hands them over by filling fields of GameplayUI and GameManager. Build makes the
 * panel first, then a control per size, then hooks up the clicks, and last calls BuildModels if a
 * GameManager is found. The lists it fills are matched by position, so the loops must run small,
 * medium, large for entry i to mean the same size everywhere. The effect is only stored as a
 * template here; its objects and tweens come into being when that template is run.
 */
#include "content/UpgradePanelContent.h"

#include <cmath>
#include <string>

#include "content/ScreenArt.h"
#include "content/TroopTemplates.h"
#include "core/GameManager.h"
#include "core/TroopType.h"
#include "frontend/DestroyMe.h"
#include "frontend/GameplayUI.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

const Color kPanel = [] { Color c = Color::Hex("#1C2333"); c.a = 0.92f; return c; }();
const Color kInk = Color::Hex("#1C2333");
const Color kGold = Color::Hex("#FFC83D");
const Color kGreen = Color::Hex("#3DDC84");
const Color kRed = [] { Color c = Color::Hex("#FF4D5E"); c.a = 0.9f; return c; }();
const Color kLockedGrey = Color::Hex("#8C93A3");
constexpr int kBody = 44, kLabel = 36;

// These tables share the index i with the authored places, the materials and the lists in
// GameplayUI, so their order is fixed: small, medium, large.
constexpr const char* kButtonNames[] = {"UpgradeButton_S", "UpgradeButton_M", "UpgradeButton_L"};
constexpr const char* kModelNames[] = {"Small", "Med", "Large"};
constexpr const char* kLabelNames[] = {"Lvl_S", "Lvl_M", "Lvl_L"};

// Anchored building blocks: `anchor` is a point of the parent's rectangle (0..1 each
// way, origin bottom-left) and `pos` the element's centre offset from it.
RectTransform* Node(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* rt = RectTransform::Create(s, name, parent);
    // Both anchors sit on one point, so the size delta is the element's whole size and does not
    // stretch with the parent.
    rt->setAnchors(anchor, anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}
Image* Panel(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
             ImageShape shape = ImageShape::RoundedRect) {
    auto* img = Node(s, name, parent, anchor, pos, size)->gameObject()->AddComponent<Image>();
    img->color = c;
    img->shape = shape;
    return img;
}
// A Panel that lets presses through. Whatever is laid over the gold button has to be made this
// way, or it would swallow the button's clicks.
Image* Deco(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
            ImageShape shape = ImageShape::RoundedRect) {
    Image* img = Panel(s, name, parent, anchor, pos, size, c, shape);
    img->raycastTarget = false;
    return img;
}
// Long text shrinks to fit its box, but not below half the asked size: 44 may go down to 22.
// Labels take no presses, so they can lie on buttons.
Text* Label(Scene& s, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, Color c) {
    auto* t = Node(s, name, parent, anchor, pos, size)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = c;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->bestFit = true;
    t->minFontSize = fontSize / 2;
    t->raycastTarget = false;
    return t;
}

// A padlock: a ring-like shackle over a square body.
void Padlock(Scene& s, Transform* parent, Vec2 at, Color c, Color behind) {
    // `at` is measured from the parent's top right corner. The hole is a disc in the background's
    // colour, so `behind` must match what the lock stands on. The body comes last to cover the
    // shackle's lower half: with at.y = -26 the shackle spans 8 to -32 and the body -13 to -51,
    // leaving the upper arc visible.
    Deco(s, "Shackle", parent, {1, 1}, {at.x, at.y + 14}, {40, 40}, c, ImageShape::Circle);
    Deco(s, "ShackleHole", parent, {1, 1}, {at.x, at.y + 14}, {22, 22}, behind, ImageShape::Circle);
    Deco(s, "LockBody", parent, {1, 1}, {at.x, at.y - 6}, {50, 38}, c);
}

// One size's control: the gold button, the too-expensive marker, the locked look and
// the price on top of all three (drawn in that order).
Button* BuildControl(Scene& s, GameplayUI& g, Transform* panel, int i, const UpgradePanelData& d) {
    const Vec2 size = d.buttonSize;
    RectTransform* root = Node(s, kButtonNames[i], panel, {0.5f, 0}, {d.buttons[i].x, d.buttons[i].y}, size);
    // Appended, not assigned by index: entry i belongs to size i only if the lists start empty and
    // the controls are built in order.
    g.upgradeUIObjects.push_back(root->gameObject());
    Transform* r = root->transform();

    // The caption rides on the button's top edge; the price fills the button.
    Image* live = Panel(s, "Upgrade", r, {0.5f, 0.5f}, {0, 0}, size, kGold);
    auto* button = live->gameObject()->AddComponent<Button>();
    button->setTargetGraphic(live);
    // Centred on the button's top edge, so half of its 40 units stick out above. At a button width
    // of 280 the tab is 200 wide and its caption 180.
    Image* tab = Deco(s, "Tab", live->transform(), {0.5f, 1}, {0, 0}, {size.x - 80, 40}, kGreen);
    Label(s, "Caption", tab->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 100, 36}, d.caption, 28, kInk);
    g.UpgradeObject.push_back(live->gameObject());

    // A bare node that groups the band and the badge, so both can be switched with one object.
    // Neither takes presses.
    RectTransform* marker = Node(s, "TooExpensive", r, {0.5f, 0.5f}, {0, 0}, size);
    Deco(s, "Short", marker->transform(), {0.5f, 0.5f}, {10, -6}, {size.x - 60, 62}, kRed);
    Image* video = Deco(s, "Video", marker->transform(), {1, 1}, {-2, -2}, {60, 60}, kGreen, ImageShape::Circle);
    Label(s, "Play", video->transform(), {0.5f, 0.5f}, {3, 0}, {44, 44}, "▶", kLabel, Color::white());
    g.LockedObject.push_back(marker->gameObject());

    // Covers the full button in opaque grey. None of the three looks is hidden here; choosing
    // which one shows is left to the code that uses these lists.
    Image* locked = Deco(s, "Locked", r, {0.5f, 0.5f}, {0, 0}, size, kLockedGrey);
    Padlock(s, locked->transform(), {-30, -26}, kInk, kLockedGrey);
    g.LockedImageObject.push_back(locked->gameObject());

    // A sibling of the three looks rather than a child of one, so the price stays when they are
    // switched. With a 280 wide button the row is 244 wide: the coin covers 14 to 66 and the
    // amount 71 to 221, so the two do not touch.
    RectTransform* price = Node(s, "Price", r, {0.5f, 0.5f}, {0, -6}, {size.x - 36, 62});
    auto* coin = Node(s, "Coin", price->transform(), {0, 0.5f}, {40, 0}, {52, 52})->gameObject()->AddComponent<Image>();
    coin->sprite = ScreenArt::Coin();
    coin->preserveAspect = true;
    coin->raycastTarget = false;
    Text* amount = Label(s, "Amount", price->transform(), {0.5f, 0.5f}, {24, 0}, {size.x - 130, 58}, "0", kBody, kInk);
    // Addresses of the three fields, so that index i picks which one receives the label. The "0"
    // is only a placeholder.
    Text** amounts[] = {&g.S_UpgradeAmountText, &g.M_UpgradeAmountText, &g.L_UpgradeAmountText};
    *amounts[i] = amount;
    return button;
}

// Where the effect of a bought upgrade plays: a gold halo bursting behind the figure,
// sparks thrown out around it and a green "+1" rising over its head, all turned to
// face the camera.
Template UpgradeEffectTemplate() {
    // The builder captures nothing, so it can run long after this function has returned, and it
    // asks for the main camera at that moment.
    return Template{"UpgradeEffect", [](Scene& s) {
        GameObject* root = s.CreateObject("UpgradeEffect");
        GameObject* burst = s.CreateObject("Burst", root->transform());
        burst->transform()->setLocalPosition(Vec3{0, 0.15f, -0.45f});  // behind the figure's middle
        // Sets world angles, which makes the burst's x and y the screen's right and up; the
        // offsets below count on that. With no main camera it keeps its parent's rotation.
        if (Camera* cam = Camera::main()) burst->transform()->setEulerAngles(cam->transform()->eulerAngles());
        auto sprite = [&](const std::string& name, SpriteShape shape, Vec2 size, Color c, int order) {
            GameObject* go = s.CreateObject(name, burst->transform());
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->shape = shape;
            sr->size = size;
            sr->color = c;
            sr->sortingOrder = order;
            return sr;
        };
        // Fades to the sprite's own colour at zero alpha, so the hue does not shift. The tween's
        // functions hold the pointer by value because they run after this builder has ended.
        auto fade = [](SpriteRenderer* sr, float delay, float seconds) {
            Color gone = sr->color;
            gone.a = 0;
            Tweens::To([sr] { return sr->color; }, [sr](Color c) { sr->color = c; }, gone, seconds)
                .SetDelay(delay)
                .SetTarget(static_cast<Component*>(sr));
        };

        // Halo and ring draw under the figure, the sparks over it.
        SpriteRenderer* glow = sprite("Glow", SpriteShape::Circle, {1.1f, 1.1f}, Color{1, 0.78f, 0.24f, 0.6f}, -1);
        // The tween starts from the current scale, so the small start must be set first. OutBack
        // swells slightly past full size before settling.
        glow->transform()->setLocalScale(Vec3{0.2f, 0.2f, 1});
        Tweens::Scale(glow->transform(), Vec3{1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
        fade(glow, 0.3f, 0.45f);

        SpriteRenderer* ring = sprite("Ring", SpriteShape::Ring, {1, 1}, Color::Hex("#FFC83D"), -1);
        ring->ringThickness = 0.16f;
        ring->transform()->setLocalScale(Vec3{0.3f, 0.3f, 1});
        // Growth ends at 0.6 s, just as the fade does (0.2 delay plus 0.4), so the ring is still
        // spreading when it vanishes.
        Tweens::Scale(ring->transform(), Vec3{1.45f, 1.45f, 1}, 0.6f).SetEase(Ease::OutCubic);
        fade(ring, 0.2f, 0.4f);

        constexpr int kSparks = 10;
        for (int k = 0; k < kSparks; ++k) {
            // Ten sparks stand 36 degrees apart. They start at the burst's centre and fly 0.55,
            // 0.70 or 0.85 units by k % 3, which keeps the outer edge uneven.
            const float a = 2 * kPi * float(k) / kSparks;
            SpriteRenderer* spark = sprite("Spark" + std::to_string(k), SpriteShape::Circle, {0.09f, 0.09f},
                                           k % 2 ? Color::Hex("#3DDC84") : Color::Hex("#FFE08A"), 30);
            const float reach = 0.55f + 0.15f * float(k % 3);
            Tweens::LocalMove(spark->transform(), Vec3{reach * std::cos(a), reach * std::sin(a), 0}, 0.55f)
                .SetEase(Ease::OutCubic);
            fade(spark, 0.3f, 0.35f);
        }

        // "+1" beside the head (above it is the name field), rising a little as it fades.
        GameObject* board = s.CreateObject("PlusOne", burst->transform());
        board->transform()->setLocalPosition(Vec3{0.5f, 0.2f, 0});
        board->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        RectTransform::Of(board)->setSizeDelta({200, 110});
        // Canvas units are shrunk to world units: 200 by 110 becomes 0.7 by 0.385.
        board->transform()->setLocalScale(Vec3{0.0035f, 0.0035f, 0.0035f});
        Text* plus = Label(s, "Text", board->transform(), {0.5f, 0.5f}, {0, 0}, {200, 110}, "+1", 96, kGreen);
        // Relative, so the board climbs from 0.2 to 0.4. As an absolute target 0.2 is where it
        // already stands, and it would not move.
        Tweens::LocalMoveY(board->transform(), 0.2f, 0.8f).SetRelative().SetEase(Ease::OutCubic);
        Color gone = kGreen;
        gone.a = 0;
        Tweens::To([plus] { return plus->color; }, [plus](Color c) { plus->color = c; }, gone, 0.3f)
            .SetDelay(0.6f)
            .SetTarget(static_cast<Component*>(plus));

        // Must outlast the longest tween, the "+1" fade that ends at 0.9 s (0.6 delay plus 0.3).
        // Lengthen this too when a tween is made longer, or the effect is cut short.
        root->AddComponent<DestroyMe>()->DestroyAfter = 1.0f;
        return root;
    }};
}

// The three figures stand behind the controls; their holder stands behind the main
// camera and turns with it, so the authored places read as screen directions.
void BuildModels(Scene& s, GameplayUI& g, GameManager& gm, const UpgradePanelData& d) {
    // An existing holder is kept and only gets a new child; one is made when the field is empty.
    if (!gm.Upgrade3DModel) gm.Upgrade3DModel = s.CreateObject("Upgrade3DModel");
    GameObject* holder = s.CreateObject("UpgradeModelParent", gm.Upgrade3DModel->transform());
    Vec3 camEuler{};
    // Cameras are listed once they wake; during the build the scene's one is found by type.
    if (Camera* cam = s.FindObjectOfType<Camera>(true)) {
        Transform* ct = cam->transform();
        camEuler = ct->eulerAngles();
        holder->transform()->setEulerAngles(camEuler);
        // The holder's distance is taken off each model's z: at 3 units behind, a model at z 12
        // stands 9 units in front of the camera. Without a camera the holder stays at its parent's
        // origin, unturned.
        holder->transform()->setPosition(ct->position() - ct->forward() * d.modelsBehindCamera);
    }
    g.UpgradeModelParent = holder;
    // Copied from the GameManager now, so its materials must be set before the panel is built. A
    // null one leaves the figure in the model's own colours.
    const MaterialPtr body[] = {gm.BodyS_PlayerMat, gm.BodyM_PlayerMat, gm.BodyL_PlayerMat};
    const MaterialPtr others[] = {gm.OthersS_PlayerMat, gm.OthersM_PlayerMat, gm.OthersL_PlayerMat};
    Text** levels[] = {&g.S_UpgradeLvlText, &g.M_UpgradeLvlText, &g.L_UpgradeLvlText};
    // Emptied first, so entry i is this build's position for size i.
    gm.UpgradeEffectPosition.clear();
    for (int i = 0; i < 3; ++i) {
        GameObject* model = s.CreateObject(kModelNames[i], holder->transform());
        model->transform()->setLocalPosition(d.models[i]);
        // Stood up toward the camera (a little tipped back), facing the player.
        model->transform()->setLocalEulerAngles(Vec3{75, 0, 0});
        model->transform()->setLocalScale(Vec3::one() * d.modelScale[i]);
        // The loop index is cast straight to TroopType, which relies on small, medium and large
        // being 0, 1 and 2.
        TroopTemplates::Preview(s, TroopType(i), model->transform(), body[i], others[i]);

        // The level plate stands at the feet, in front of the figure and facing the
        // camera, at one size for all three.
        GameObject* canvas = s.CreateObject("Canvas", model->transform());
        canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        RectTransform::Of(canvas)->setSizeDelta({260, 90});
        canvas->transform()->setLocalPosition(Vec3{0, -0.6f, -0.1f});
        // World angles again: they cancel the 75 degree tilt inherited from the model.
        canvas->transform()->setEulerAngles(camEuler);
        // Dividing by the model's scale undoes the inherited one: 0.0042 / 0.5 = 0.0084, and under
        // a model scaled 0.5 that is 0.0042 again. The scale must not be 0, which FromJson
        // guarantees for data it read.
        canvas->transform()->setLocalScale(Vec3::one() * (0.0042f / d.modelScale[i]));
        Image* pill = Deco(s, kLabelNames[i], canvas->transform(), {0.5f, 0.5f}, {0, 0}, {210, 76}, kPanel);
        *levels[i] = Label(s, "Text", pill->transform(), {0.5f, 0.5f}, {0, 0}, {190, 66}, "等级1", kBody,
                           Color::white());
        g.upgradeLvlTextObjects.push_back(pill->gameObject());

        // Left at the model's origin, the figure's feet, and it inherits the model's tilt and
        // scale.
        gm.UpgradeEffectPosition.push_back(s.CreateObject("UpgradeEffectPosition", model->transform()));
    }
    gm.UpgradeEffect = UpgradeEffectTemplate();
}

}  // namespace

// Call it once the home screen has set `g.Setting`, as the panel's place among its siblings
// depends on it. `g` must outlive the buttons, whose click handlers hold a reference to it.
UpgradePanel UpgradePanelContent::Build(Scene& s, GameplayUI& g, Transform* home, const UpgradePanelData& d) {
    UpgradePanel out;
    RectTransform* panel = RectTransform::Create(s, "UpgradePanel", home);
    // Stretched over all of `home` with no margin, so the controls' bottom centre anchor is that
    // of the home screen.
    panel->setAnchors({0, 0}, {1, 1});
    panel->setSizeDelta({0, 0});
    panel->setAnchoredPosition({0, 0});
    // A new child comes last and would draw over the settings. Taking the settings' index moves
    // them one further: if they were at 9, the panel gets 9 and they get 10. When the settings are
    // not a direct child of `home`, the panel stays last.
    if (g.Setting && g.Setting->transform()->parent() == home)
        panel->transform()->SetSiblingIndex(g.Setting->transform()->GetSiblingIndex());
    out.screen = panel->gameObject();
    g.UpgradeUIscreen = out.screen;
    for (int i = 0; i < 3; ++i) out.buttons[size_t(i)] = BuildControl(s, g, panel->transform(), i, d);
    out.buttons[0]->onClick.Subscribe([&g] { g.SUpgradeClicked(); });
    out.buttons[1]->onClick.Subscribe([&g] { g.MUpgradeClicked(); });
    out.buttons[2]->onClick.Subscribe([&g] { g.LUpgradeClicked(); });
    // The two-button layout is only passed on; the controls and figures built here stand in the
    // three-size layout.
    g.Level2Tier1UpgradeBtnPos = d.Level2Tier1UpgradeBtnPos;
    g.Level2Tier2UpgradeBtnPos = d.Level2Tier2UpgradeBtnPos;
    g.Level2SCharPos = d.Level2SCharPos;
    g.Level2MCharPos = d.Level2MCharPos;
    // Found by object name. Without it the controls still work as built, but no figures, level
    // labels or effect are made.
    if (GameObject* core = s.Find("GameManager"))
        if (auto* gm = core->GetComponent<GameManager>()) BuildModels(s, g, *gm, d);
    return out;
}

}  // namespace tp
