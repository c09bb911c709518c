// The home screen's upgrade panel: one control per troop size with its price, a
// locked look and a too-expensive marker, the three preview models with their level
// plates, and the upgrade effect that plays at a model when its size is upgraded.
//
// Object tree (names are what the panel's code looks up):
//   HomeScreen/UpgradePanel              GameplayUI::UpgradeUIscreen
//     UpgradeButton_S|M|L                upgradeUIObjects[i] (anchored from the bottom centre)
//       Upgrade                          UpgradeObject[i]: the gold button
//         TooExpensive                   LockedObject[i]: red price band and a video badge
//       Locked                           LockedImageObject[i]: grey cover with a padlock
//       Price/{Coin, Amount}             S|M|L_UpgradeAmountText
//   Upgrade3DModel/UpgradeModelParent    behind the main camera, turned with it
//     Small|Med|Large                    upright in the world; the size's figure
//       Model ...                        the troop figure, idling
//       Canvas/Lvl_S|M|L/Text            upgradeLvlTextObjects[i], S|M|L_UpgradeLvlText
//       UpgradeEffectPosition            GameManager::UpgradeEffectPosition[i]
//
// Built inside the scene's construction, after the home screen and the match core
// exist, so every authored field is filled before the components wake up.
#include <cmath>
#include <string>

#include "content/UpgradePanelData.h"
#include "content/screens/ScreenBuilders.h"
#include "content/screens/ScreenKit.h"
#include "content/TroopTemplates.h"
#include "match/GameManager.h"
#include "core/BySize.h"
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

namespace tp::screens {
namespace {

const Color kRedBand = [] { Color c = kRed; c.a = 0.9f; return c; }();
const Color kLockedGrey = Color::Hex("#8C93A3");

constexpr BySize<const char*> kModelNames{"Small", "Med", "Large"};
std::string Lettered(const char* stem, TroopType size) { return stem + std::string(1, kSizeLetter[size]); }

// A decoration: a panel that never takes the pointer.
Image* Deco(Ui& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
            ImageShape shape = ImageShape::RoundedRect) {
    Image* img = ui.Panel(name, parent, anchor, pos, size, c, shape);
    img->raycastTarget = false;
    return img;
}
Text* Label(Ui& ui, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, Color c) {
    Text* t = ui.Label(name, parent, anchor, pos, size, text, fontSize, c, FontStyle::Bold);
    t->wrap = false;
    return t;
}

// A padlock: a ring-like shackle over a square body.
void Padlock(Ui& ui, Transform* parent, Vec2 at, Color c, Color behind) {
    Deco(ui, "Shackle", parent, {1, 1}, {at.x, at.y + 14}, {40, 40}, c, ImageShape::Circle);
    Deco(ui, "ShackleHole", parent, {1, 1}, {at.x, at.y + 14}, {22, 22}, behind, ImageShape::Circle);
    Deco(ui, "LockBody", parent, {1, 1}, {at.x, at.y - 6}, {50, 38}, c);
}

// One size's control: the gold button, the too-expensive marker, the locked look and
// the price on top of all three (drawn in that order).
Button* BuildControl(Ui& ui, GameplayUI& gameplay, Transform* panel, TroopType troop, const UpgradePanelData& d,
                     const std::string& caption, const std::shared_ptr<tp::Picture>& coin) {
    const Vec2 size = d.buttonSize;
    const Vec3 at = d.buttons[troop];
    RectTransform* root = ui.Node(Lettered("UpgradeButton_", troop), panel, {0.5f, 0}, {at.x, at.y}, size);
    gameplay.upgradeUIObjects.push_back(root->gameObject());
    Transform* r = root->transform();

    // The caption rides on the button's top edge; the price fills the button.
    Image* live = ui.Panel("Upgrade", r, {0.5f, 0.5f}, {0, 0}, size, kGold);
    auto* button = live->gameObject()->AddComponent<Button>();
    button->setTargetGraphic(live);
    // The caption at 34 px: about 12 CSS pixels on a phone 390 wide, the least legible there.
    Image* tab = Deco(ui, "Tab", live->transform(), {0.5f, 1}, {0, 0}, {size.x - 60, 44}, kGreen);
    Label(ui, "Caption", tab->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 76, 40}, caption, 34, kInk);
    gameplay.UpgradeObject.push_back(live->gameObject());

    // The marker rides on the live control: red band and video badge show only while
    // pressing would ask for a video, never over the locked look.
    RectTransform* marker = ui.Node("TooExpensive", live->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Deco(ui, "Short", marker->transform(), {0.5f, 0.5f}, {10, -6}, {size.x - 60, 62}, kRedBand);
    Image* video = Deco(ui, "Video", marker->transform(), {1, 1}, {-2, -2}, {60, 60}, kGreen, ImageShape::Circle);
    Label(ui, "Play", video->transform(), {0.5f, 0.5f}, {3, 0}, {44, 44}, "▶", kLabel, Color::white());
    gameplay.LockedObject.push_back(marker->gameObject());

    Image* locked = Deco(ui, "Locked", r, {0.5f, 0.5f}, {0, 0}, size, kLockedGrey);
    Padlock(ui, locked->transform(), {-30, -26}, kInk, kLockedGrey);
    gameplay.LockedImageObject.push_back(locked->gameObject());

    RectTransform* price = ui.Node("Price", r, {0.5f, 0.5f}, {0, -6}, {size.x - 36, 62});
    ui.Picture("Coin", price, {0, 0.5f}, {40, 0}, {52, 52}, coin);
    Text* amount = Label(ui, "Amount", price->transform(), {0.5f, 0.5f}, {24, 0}, {size.x - 130, 58}, "0", kBody, kInk);
    const BySize<Text**> amounts{&gameplay.S_UpgradeAmountText, &gameplay.M_UpgradeAmountText,
                                 &gameplay.L_UpgradeAmountText};
    *amounts[troop] = amount;
    return button;
}

// Where the effect of a bought upgrade plays: a gold halo bursting behind the figure,
// sparks thrown out around it and a green "+1" rising over its head, all turned to
// face the camera.
Template UpgradeEffectTemplate() {
    return Template{"UpgradeEffect", [](Scene& s) {
        GameObject* root = s.CreateObject("UpgradeEffect");
        GameObject* burst = s.CreateObject("Burst", root->transform());
        burst->transform()->setLocalPosition(Vec3{0, 0.15f, -0.45f});  // behind the figure's middle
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
        auto fade = [](SpriteRenderer* sr, float delay, float seconds) {
            Color gone = sr->color;
            gone.a = 0;
            Tweens::To([sr] { return sr->color; }, [sr](Color c) { sr->color = c; }, gone, seconds)
                .SetDelay(delay)
                .SetTarget(static_cast<Component*>(sr));
        };

        // Halo and ring draw under the figure, the sparks over it.
        SpriteRenderer* glow = sprite("Glow", SpriteShape::Circle, {1.1f, 1.1f}, Color{1, 0.78f, 0.24f, 0.6f}, -1);
        glow->transform()->setLocalScale(Vec3{0.2f, 0.2f, 1});
        Tweens::Scale(glow->transform(), Vec3{1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
        fade(glow, 0.3f, 0.45f);

        SpriteRenderer* ring = sprite("Ring", SpriteShape::Ring, {1, 1}, Color::Hex("#FFC83D"), -1);
        ring->ringThickness = 0.16f;
        ring->transform()->setLocalScale(Vec3{0.3f, 0.3f, 1});
        Tweens::Scale(ring->transform(), Vec3{1.45f, 1.45f, 1}, 0.6f).SetEase(Ease::OutCubic);
        fade(ring, 0.2f, 0.4f);

        constexpr int kSparks = 10;
        for (int k = 0; k < kSparks; ++k) {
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
        board->transform()->setLocalScale(Vec3{0.0035f, 0.0035f, 0.0035f});
        Ui ui{s};
        Text* plus = Label(ui, "Text", board->transform(), {0.5f, 0.5f}, {0, 0}, {200, 110}, "+1", 96, kGreen);
        Tweens::LocalMoveY(board->transform(), 0.2f, 0.8f).SetRelative().SetEase(Ease::OutCubic);
        Color gone = kGreen;
        gone.a = 0;
        Tweens::To([plus] { return plus->color; }, [plus](Color c) { plus->color = c; }, gone, 0.3f)
            .SetDelay(0.6f)
            .SetTarget(static_cast<Component*>(plus));

        root->AddComponent<DestroyMe>()->DestroyAfter = 1.0f;
        return root;
    }};
}

// The three figures stand behind the controls; their holder stands behind the main
// camera and turns with it, so the authored places read as screen directions.
void BuildModels(Ui& ui, GameplayUI& gameplay, GameManager& gm, const UpgradePanelData& d) {
    Scene& s = ui.scene;
    if (!gm.Upgrade3DModel) gm.Upgrade3DModel = s.CreateObject("Upgrade3DModel");
    GameObject* holder = s.CreateObject("UpgradeModelParent", gm.Upgrade3DModel->transform());
    Vec3 camEuler{};
    // Cameras are listed once they wake; during the build the scene's one is found by type.
    if (Camera* cam = s.FindObjectOfType<Camera>(true)) {
        Transform* ct = cam->transform();
        camEuler = ct->eulerAngles();
        holder->transform()->setEulerAngles(camEuler);
        holder->transform()->setPosition(ct->position() - ct->forward() * d.modelsBehindCamera);
    }
    gameplay.UpgradeModelParent = holder;
    const BySize<Text**> levels{&gameplay.S_UpgradeLvlText, &gameplay.M_UpgradeLvlText, &gameplay.L_UpgradeLvlText};
    gm.UpgradeEffectPosition.clear();
    for (TroopType size : TunedSizes()) {
        GameObject* model = s.CreateObject(kModelNames[size], holder->transform());
        model->transform()->setLocalPosition(d.models[size]);
        // Stood up toward the camera (a little tipped back), facing the player.
        model->transform()->setLocalEulerAngles(Vec3{75, 0, 0});
        model->transform()->setLocalScale(Vec3::one() * d.modelScale[size]);
        const auto [body, others] = gm.SideMaterials(size, true);
        TroopTemplates::Preview(s, size, model->transform(), body, others);

        // The level plate stands at the feet, in front of the figure and facing the
        // camera, at one size for all three.
        GameObject* canvas = s.CreateObject("Canvas", model->transform());
        canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        RectTransform::Of(canvas)->setSizeDelta({260, 90});
        canvas->transform()->setLocalPosition(Vec3{0, -0.6f, -0.1f});
        canvas->transform()->setEulerAngles(camEuler);
        canvas->transform()->setLocalScale(Vec3::one() * (0.0042f / d.modelScale[size]));
        Image* pill = Deco(ui, Lettered("Lvl_", size), canvas->transform(), {0.5f, 0.5f}, {0, 0}, {210, 76}, kPanel);
        *levels[size] = Label(ui, "Text", pill->transform(), {0.5f, 0.5f}, {0, 0}, {190, 66}, gameplay.texts.upgradeLevelPrefix + "1", kBody,
                           Color::white());
        gameplay.upgradeLvlTextObjects.push_back(pill->gameObject());

        gm.UpgradeEffectPosition.push_back(s.CreateObject("UpgradeEffectPosition", model->transform()));
    }
    gm.UpgradeEffect = UpgradeEffectTemplate();
}

}  // namespace

void ScreenBuilder::BuildUpgradePanel() {
    const UpgradePanelData& d = data.upgradePanel;
    UpgradePanel& out = frontEnd.upgrades;
    // Under the home screen, so it goes with it; before the settings panel, which covers it.
    Transform* home = gameplay.HomeScreen->transform();
    RectTransform* panel = ui.Stretch("UpgradePanel", home);
    if (gameplay.Setting && gameplay.Setting->transform()->parent() == home)
        panel->transform()->SetSiblingIndex(gameplay.Setting->transform()->GetSiblingIndex());
    out.screen = panel->gameObject();
    gameplay.UpgradeUIscreen = out.screen;
    static constexpr BySize<void (GameplayUI::*)()> kClicked{&GameplayUI::SUpgradeClicked, &GameplayUI::MUpgradeClicked,
                                                            &GameplayUI::LUpgradeClicked};
    for (TroopType size : TunedSizes()) {
        Button* button = BuildControl(ui, gameplay, panel->transform(), size, d, text("upgrades.Caption"), coin);
        out.buttons[size_t(size)] = button;
        button->onClick.Subscribe([&gameplay = gameplay, clicked = kClicked[size]] { (gameplay.*clicked)(); });
    }
    gameplay.Level2Tier1UpgradeBtnPos = d.Level2Tier1UpgradeBtnPos;
    gameplay.Level2Tier2UpgradeBtnPos = d.Level2Tier2UpgradeBtnPos;
    gameplay.Level2SCharPos = d.Level2SCharPos;
    gameplay.Level2MCharPos = d.Level2MCharPos;
    if (GameObject* core = ui.scene.Find("GameManager"))
        if (auto* gm = core->GetComponent<GameManager>()) BuildModels(ui, gameplay, *gm, d);
}

}  // namespace tp::screens
