/*
 * Builds what the player sees of deployment: a row of three queue slots for each side and the
 * platforms at both ends of the lanes. Build passes one shared palette to both rows; Row puts the
 * display on its anchor, Slot adds the marker, recharge bar, level label and three figures, and
 * Grid creates the lane pads and hands them to GridManager. Figures and pads start from animator
 * controllers, models and materials held in function-local statics, so these are created once and
 * shared by every scene. Accessory sets are not built here: each figure only receives a builder
 * that makes them later.
 */
#include "content/DeploymentContent.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/AccessoryModels.h"
#include "content/FieldLayout.h"
#include "content/Look.h"
#include "content/Strings.h"
#include "core/BySize.h"
#include "match/GameManager.h"
#include "core/Levels.h"
#include "deployment/GridManager.h"
#include "deployment/ModelMaterialMapping.h"
#include "deployment/StandingAllCollider.h"
#include "deployment/TroopQueueItem.h"
#include "deployment/TroopQueueUI.h"
#include "deployment/TroopShow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

// The accessory materials of both rows, shared by their figures' sets as they are built.
using PalettePtr = std::shared_ptr<AccessoryModels::Palette>;

// ---- authored values ---------------------------------------------------------------

constexpr int kSlots = 3;
// Slot centres the row with (k - 1) times this, giving x = -2.3, 0 and 2.3. That centring holds
// for three slots only, so changing kSlots means changing it too.
constexpr float kSlotSpacing = 2.3f;
/// The slots stand this far from their display's anchor, away from the field: the
/// local ones out of reach of the drop points while at rest, the bot's past its lane ends.
constexpr float kLocalSlotY = -1.2f;
constexpr float kBotSlotY = 0.3f;
constexpr BySize<float> kModelScale{0.8f, 1.0f, 1.3f};
constexpr float kBarScale = 0.8f;   // the bar's 1.5 units of width drawn as 1.2
constexpr float kBarThick = 0.12f;  // its 1.5 units of height drawn as 0.18
// Above the marker (8), bar frame (9) and bar (10), so a figure is drawn over its slot's own
// sprites. FigureRig passes the same order on to the accessories.
constexpr int kFigureOrder = 20;

// The marker is the body colour with a fourth hex pair for alpha: 60 is 96 of 255, about 38%
// opaque.
struct SideLook {
    Color body, bodyDark, trim, marker;
};
const SideLook& Look(bool local) {
    static const SideLook player{Color::Hex("#2F7BFF"), Color::Hex("#1B4FA8"), Color::Hex("#D9E7FF"),
                                 Color::Hex("#2F7BFF60")};
    static const SideLook bot{Color::Hex("#FF7A1A"), Color::Hex("#B84A05"), Color::Hex("#FFE3CC"),
                              Color::Hex("#FF7A1A60")};
    return local ? player : bot;
}

// ---- shared authored data -------------------------------------------------------------

/// A queue figure: body, head, two arms and one to three stripes, standing along -z
/// and facing -y. Bones: Body, Body/Head, Body/ArmL, Body/ArmR.
ModelPtr FigureModel(int stripes) {
    // The number after each part's scale is its material slot: 0 body, 1 trim for head and arms, 2
    // stripes. Figure must list its materials in that order.
    auto m = std::make_shared<Model>("QueueFigure" + std::to_string(stripes));
    const Vec3 upright{-90, 0, 0};  // a capsule's length along -z
    m->Add(PrimitiveKind::Capsule, {0, 0, -0.5f}, {0.56f, 0.9f, 0.5f}, 0, upright, "Body");
    m->Add(PrimitiveKind::Sphere, {0, 0, 0}, {0.46f, 0.46f, 0.46f}, 1, {}, "Body/Head");
    // The arm's centre lies 0.22 below its bone (+z is down), which puts the bone near the
    // shoulder end. Turning the bone therefore swings the arm from the shoulder instead of
    // spinning it about its middle.
    m->Add(PrimitiveKind::Capsule, {0, 0, 0.22f}, {0.17f, 0.55f, 0.17f}, 1, upright, "Body/ArmL");
    m->Add(PrimitiveKind::Capsule, {0, 0, 0.22f}, {0.17f, 0.55f, 0.17f}, 1, upright, "Body/ArmR");
    // Stripes sit on the front (-y) and climb by 0.15 each: three of them are centred at z =
    // -0.38, -0.53 and -0.68.
    for (int k = 0; k < stripes; ++k)
        m->Add(PrimitiveKind::Box, {0, -0.27f, -0.38f - 0.15f * float(k)}, {0.36f, 0.05f, 0.07f}, 2, {}, "Body");
    return m;
}

// A null root gives null, and the clips test the result before posing, so a missing bone is
// skipped.
Transform* Bone(Transform* root, const char* path) { return root ? root->Find(path) : nullptr; }

/// Idle: a slow bob. Wave: the right arm swings up and down three times. Drop: the
/// figure lands back in its slot after a drop, squashed and springing up, with the
/// drop's pulse ("PlayHaptic") as it lands.
std::shared_ptr<const AnimatorController> FigureController() {
    // Built on the first call and then shared by all figures. The clips get the figure's root as
    // an argument and keep no state of their own, which is what makes the sharing possible.
    static std::shared_ptr<const AnimatorController> ctrl = [] {
        auto idle = std::make_shared<AnimationClip>("FigureIdle", 1.6f, true);
        idle->AddProcedural(
            [](Transform* root, float t) {
                // The sine completes one turn in the clip's 1.6 s, so the loop closes without a
                // jump: 0 at the start, 0.04 up at 0.4 s, 0.04 down at 1.2 s. The 1.6 here must
                // match the clip length.
                if (Transform* body = Bone(root, "Body"))
                    body->setLocalPosition({0, 0, -0.04f * std::sin(t / 1.6f * 2 * kPi)});
            },
            {{"Body", AnimatedProperty::LocalPosition}});
        auto wave = std::make_shared<AnimationClip>("FigureWave", 1.2f, false);
        wave->AddProcedural(
            [](Transform* root, float t) {
                // Runs 0 to 1 and back every 0.4 s, so the 1.2 s clip holds three swings: at 0.2 s
                // the arm is turned by -150 degrees and the body is 0.1 up. It ends at 0, with arm
                // and body back at rest for the blend to Idle.
                const float swing = 0.5f - 0.5f * std::cos(t / 0.4f * 2 * kPi);
                if (Transform* arm = Bone(root, "Body/ArmR")) arm->setLocalEulerAngles({0, -150 * swing, 0});
                if (Transform* body = Bone(root, "Body")) body->setLocalPosition({0, 0, -0.1f * swing});
            },
            {{"Body/ArmR", AnimatedProperty::LocalEulerAngles}, {"Body", AnimatedProperty::LocalPosition}});
        auto drop = std::make_shared<AnimationClip>("FigureDrop", 0.4f, false);
        // z is the figure's height: at 0.08 s it is squashed to 0.72 and widened to 1.18, at 0.22
        // s it overshoots to 1.1, and it ends at its normal scale. The event below is timed to the
        // squash key, so move both together.
        drop->AddCurve("Body", AnimatedProperty::LocalScale,
                       {{0, Vec3{1, 1, 1}}, {0.08f, Vec3{1.18f, 1.18f, 0.72f}}, {0.22f, Vec3{0.93f, 0.93f, 1.1f}},
                        {0.4f, Vec3{1, 1, 1}}},
                       KeyInterpolation::Smooth);
        drop->AddEvent(0.08f, "PlayHaptic");
        auto c = std::make_shared<AnimatorController>("QueueFigure");
        c->AddTrigger("Idle").AddTrigger("Wave_S").AddTrigger("Wave_M").AddTrigger("Wave_L").AddTrigger("Drop");
        c->AddState("Idle", idle);
        c->AddState("Wave", wave);
        c->AddState("Drop", drop);
        // A drop may interrupt itself, so a second one restarts the squash. Idle below may not, so
        // repeating its trigger leaves the bob running instead of starting it over.
        c->AddTransition(AnimatorController::kAnyState, "Drop").If("Drop").CanTransitionToSelf(true);
        c->AddTransition("Drop", "Idle").ExitTime(1.0f).Duration(0.1f);
        c->AddTransition(AnimatorController::kAnyState, "Idle").If("Idle").Duration(0.15f).CanTransitionToSelf(false);
        // Each of the three triggers gets its own transition to the one Wave state, so any single
        // one of them starts the wave.
        for (const char* t : {"Wave_S", "Wave_M", "Wave_L"})
            c->AddTransition(AnimatorController::kAnyState, "Wave").If(t).Duration(0.1f);
        c->AddTransition("Wave", "Idle").ExitTime(1.0f).Duration(0.15f);
        return c;
    }();
    return ctrl;
}

/// A platform: "ScaleUp" swells it while a model hovers; "Win" makes it pop once.
std::shared_ptr<const AnimatorController> PlatformController() {
    static std::shared_ptr<const AnimatorController> ctrl = [] {
        auto rest = std::make_shared<AnimationClip>("PlatformRest", 1.0f, true);
        auto up = std::make_shared<AnimationClip>("PlatformUp", 0.6f, true);
        up->AddProcedural(
            [](Transform* root, float t) {
                // Swings between 1.11 and 1.19 around 1.15, one full turn per 0.6 s loop. Only x
                // and y grow; the pad is flat.
                const float s = 1.15f + 0.04f * std::sin(t / 0.6f * 2 * kPi);
                root->setLocalScale({s, s, 1});
            },
            {{"", AnimatedProperty::LocalScale}});
        auto win = std::make_shared<AnimationClip>("PlatformWin", 0.8f, false);
        win->AddProcedural(
            [](Transform* root, float t) {
                // Half a sine: 1 at the start, 1.35 at 0.4 s, 1 again at 0.8 s. The min holds the
                // end value, since a time past 0.8 s would turn the sine negative and shrink the
                // pad.
                const float s = 1 + 0.35f * std::sin(std::min(t / 0.8f, 1.0f) * kPi);
                root->setLocalScale({s, s, 1});
            },
            {{"", AnimatedProperty::LocalScale}});
        auto c = std::make_shared<AnimatorController>("LanePlatform");
        // ScaleUp is a bool because the swelling lasts as long as it is set, with one transition
        // for each of its values. Win is a trigger for a single pop; it returns to Rest, and from
        // there a ScaleUp that is still set leads to Up again.
        c->AddBool("ScaleUp").AddTrigger("Win");
        c->AddState("Rest", rest);
        c->AddState("Up", up);
        c->AddState("Win", win);
        c->AddTransition(AnimatorController::kAnyState, "Win").If("Win").CanTransitionToSelf(true);
        c->AddTransition("Rest", "Up").If("ScaleUp").Duration(0.08f);
        c->AddTransition("Up", "Rest").IfNot("ScaleUp").Duration(0.08f);
        c->AddTransition("Win", "Rest").ExitTime(1.0f);
        return c;
    }();
    return ctrl;
}

// The arrays are indexed by the side's bool: 0 for the bot, 1 for the local player.
struct Materials {
    MaterialPtr charged[2], waiting, trim[2], stripe;
};
// One set for the whole process, used by the figures of both rows. To change a single figure, give
// it another material; editing one of these would recolour every figure that uses it.
const Materials& Mats() {
    static const Materials m = [] {
        Materials r;
        for (int local = 0; local < 2; ++local) {
            r.charged[local] = Material::Create(local ? "QueuePlayerCharged" : "QueueBotCharged", Look(local).body);
            r.trim[local] = Material::Create(local ? "QueuePlayerTrim" : "QueueBotTrim", Look(local).trim);
        }
        r.waiting = Material::Create("QueueRecharging", Color::Hex("#8C93A3"));
        r.stripe = Material::Create("QueueStripe", Color::white());
        return r;
    }();
    return m;
}

// ---- builders ------------------------------------------------------------------------

SpriteRenderer* Sprite(Scene& s, const char* name, Transform* parent, Vec3 local, Vec2 size, Color color,
                       SpriteShape shape, int order) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->setLocalPosition(local);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->size = size;
    sr->color = color;
    sr->shape = shape;
    sr->sortingOrder = order;
    return sr;
}

/// The figure's bones in the accessory frame: the head sphere, the upper body, and the
/// turn from the frame's y up / z front to the figure's -z up / -y front.
AccessoryModels::Rig FigureRig(Transform* body, Transform* head) {
    AccessoryModels::Rig rig;
    rig.head = head;
    // The head sphere sits right on its bone, and 0.23 is half of its 0.46 scale in FigureModel;
    // the chest radius 0.28 is likewise half of the body's 0.56 width. Change the model and these
    // must follow, or the pieces float or sink in.
    rig.headCenter = {0, 0, 0};
    rig.headRadius = 0.23f;
    rig.chest = body;
    rig.chestCenter = {0, 0, -0.71f};
    rig.chestRadius = 0.28f;
    Mat3 turn;
    // Sends the frame's y to -z (up) and its z to -y (front). x has to flip as well: with +1 in
    // the corner the determinant would be -1, a mirror image, which no Euler angles can express.
    turn.m[0][0] = -1, turn.m[0][1] = 0, turn.m[0][2] = 0;
    turn.m[1][0] = 0, turn.m[1][1] = 0, turn.m[1][2] = -1;
    turn.m[2][0] = 0, turn.m[2][1] = -1, turn.m[2][2] = 0;
    rig.euler = EulerFromMatrix(turn);
    rig.sortingOrder = kFigureOrder;
    return rig;
}

GameObject* Figure(Scene& s, Transform* slot, TroopType size, bool local, const PalettePtr& palette) {
    GameObject* icon = s.CreateObject(std::string(1, kSizeLetter[size]) + "_Icon", slot);
    const float scale = kModelScale[size];
    icon->transform()->setLocalScale({scale, scale, scale});
    // The names and nesting of these objects must match the bone paths in FigureModel and in the
    // clips ("Body", "Body/Head", "Body/ArmR").
    GameObject* body = s.CreateObject("Body", icon->transform());
    GameObject* head = s.CreateObject("Head", body->transform());
    head->transform()->setLocalPosition({0, 0, -1.2f});
    GameObject* armL = s.CreateObject("ArmL", body->transform());
    armL->transform()->setLocalPosition({-0.37f, 0, -0.85f});
    GameObject* armR = s.CreateObject("ArmR", body->transform());
    armR->transform()->setLocalPosition({0.37f, 0, -0.85f});

    // One stripe more per size.
    static const BySize<ModelPtr> kModels{FigureModel(1), FigureModel(2), FigureModel(3)};
    const Materials& m = Mats();
    // The list follows the model's material slots. The body starts with the recharging grey, while
    // the accessories' side material, given below, is the charged colour.
    auto* mesh = icon->AddComponent<SkinnedMeshRenderer>(kModels[size],
                                                         std::vector<MaterialPtr>{m.waiting, m.trim[local], m.stripe});
    mesh->sortingOrder = kFigureOrder;
    auto* anim = icon->AddComponent<Animator>();
    anim->setRuntimeAnimatorController(FigureController());
    // Posing can be skipped off screen because the clips move only the body and arm bones, and the
    // press box sits on the icon itself.
    anim->poseOnlyWhenDrawn = true;

    auto* show = icon->AddComponent<TroopShow>();
    show->m_anim = anim;
    show->size = "Idle";
    // The figure builds the set its row shows when the row first shows it.
    show->buildAccessories =
        AccessoryModels::OnDemand(s, FigureRig(body->transform(), head->transform()), palette, m.charged[local]);

    auto* mapping = icon->AddComponent<ModelMaterialMapping>();
    mapping->isPlayer = local;
    mapping->troopType = size;
    mapping->allBody = {mesh};

    // The press lands on this box around the figure.
    auto* box = icon->AddComponent<BoxCollider>();
    // Covers z from -1.5 to 0.1, past the head's top at -1.43. The box scales with the icon, so on
    // a Large figure it is 1.56 wide, still less than the 2.3 between slots.
    box->setCenter({0, 0, -0.7f});
    box->setSize({1.2f, 1.0f, 1.6f});
    auto* picker = icon->AddComponent<StandingAllCollider>();
    picker->mm = {mapping};

    // The three sizes of a slot stand in the same place, so all start hidden and would overlap if
    // shown together.
    icon->SetActive(false);
    return icon;
}

TroopQueueItem* Slot(Scene& s, Transform* row, int k, bool local, float cameraTilt, const PalettePtr& palette) {
    GameObject* go = s.CreateObject("TroopQueueItem_" + std::to_string(k), row);
    go->transform()->setLocalPosition({(float(k) - 1) * kSlotSpacing, local ? kLocalSlotY : kBotSlotY, 0});
    auto* slot = go->AddComponent<TroopQueueItem>();
    const SideLook& look = Look(local);
    const Materials& m = Mats();

    slot->MyPlacementObj =
        Sprite(s, "Placement", go->transform(), {0, 0, 0.05f}, {1.2f, 1.2f}, look.marker, SpriteShape::Circle, 8)
            ->gameObject();
    slot->MyPlacementObj->SetActive(false);

    // Facing the camera: the figure leans back so its front looks up the view ray.
    const float lean = 90 - cameraTilt;
    // Both poses share the lean and differ by a quarter turn about z. A camera tilt of 60 degrees,
    // for example, gives a lean of 30.
    slot->lookingFront = {lean, 0, 0};
    slot->lookingSide = {lean, 0, 90};
    slot->S_Icon = Figure(s, go->transform(), TroopType::Small, local, palette);
    slot->M_Icon = Figure(s, go->transform(), TroopType::Medium, local, palette);
    slot->L_Icon = Figure(s, go->transform(), TroopType::Large, local, palette);
    // These are the same shared material objects the figures use: defaultColor is the one Figure
    // puts on the body at the start.
    slot->OriginalColor = m.charged[local];
    slot->defaultColor = m.waiting;

    const float barY = -0.85f;
    // The frame is 1.5 * 0.8 + 0.12 = 1.32 wide and 0.3 high around a full bar of 1.2 by 0.18,
    // which leaves a rim of 0.06 on every side.
    auto* frame = Sprite(s, "BarFrame", go->transform(), {0, barY, 0.02f},
                         {TroopQueueItem::kFullWidth * kBarScale + 0.12f, 0.3f}, Color::Hex("#1C2333EB"),
                         SpriteShape::RoundedRect, 9);
    frame->cornerRadius = 0.1f;
    slot->foreground = frame;
    // Starts empty, with width 0, at the frame's inner left edge (x = -0.6). Look::kGold comes
    // from content/Look.h, not from the function Look above: a name before :: is looked up among
    // types and namespaces only.
    auto* bar = Sprite(s, "Bar", go->transform(), {-TroopQueueItem::kFullWidth * kBarScale / 2, barY, 0.01f},
                       {0, TroopQueueItem::kFullWidth}, Color::Hex(Look::kGold), SpriteShape::Rect, 10);
    // The pivot on the left edge keeps that end fixed, so a growing width fills the bar to the
    // right. A width of 0.75 is drawn as 0.6, half of the full bar.
    bar->pivot = {0, 0.5f};
    bar->gameObject()->transform()->setLocalScale({kBarScale, kBarThick, 1});
    slot->fill = bar;

    // The level label lies on the ground under the bar. The bot's row is far from the
    // camera: its label is drawn larger, to read as about 12 CSS pixels on a phone 390
    // wide, and a little nearer the bar.
    GameObject* label = s.CreateObject("Label", go->transform());
    label->transform()->setLocalPosition(local ? Vec3{0, -1.33f, 0} : Vec3{0, -1.75f, -0.3f});
    // World units per canvas unit: the 220-wide label below becomes 1.76 units wide in the local
    // row and 3.52 in the bot's.
    const float labelScale = local ? 0.008f : 0.016f;
    label->transform()->setLocalScale({labelScale, labelScale, labelScale});
    auto* canvas = label->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    RectTransform::Of(label)->setSizeDelta({220, 70});
    RectTransform* textRect = RectTransform::Create(s, "Text", label->transform());
    // Anchored to the parent's opposite corners with no extra size, the text fills the whole
    // label.
    textRect->setAnchors({0, 0}, {1, 1});
    textRect->setSizeDelta({0, 0});
    auto* text = textRect->gameObject()->AddComponent<Text>();
    text->fontSize = 52;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    // The prefix is kept in the slot as well as in the text, so the label can be rewritten for
    // another level without looking the string up again.
    slot->levelPrefix = Tr("game.UpgradeLevelPrefix");
    text->text = slot->levelPrefix + "1";
    slot->tmp = text;
    return slot;
}

// A null anchor means that side gets no queue at all. The slots become children of the anchor in
// index order, left to right.
void Row(Scene& s, GameObject* anchor, bool local, float cameraTilt, const PalettePtr& palette) {
    if (!anchor) return;
    auto* display = anchor->AddComponent<TroopQueueUI>();
    display->isLocal = local;
    display->defaultMat = {Mats().waiting};
    for (int k = 0; k < kSlots; ++k) Slot(s, anchor->transform(), k, local, cameraTilt, palette);
}

PlatformClass Platform(Scene& s, Transform* parent, int lane, bool shown) {
    const float x = FieldLayout::kLaneX[lane];
    PlatformClass p;
    GameObject* pad = s.CreateObject("LanePlatform_" + std::to_string(lane), parent);
    // Set in world space. The 0.01 towards -z lifts the pad just off the field's surface, so the
    // two do not lie in one plane; the far pad below mirrors it across y = 0.
    pad->transform()->setPosition({x, FieldLayout::kPlatformY, FieldLayout::kSurfaceZ - 0.01f});
    auto* base = pad->AddComponent<SpriteRenderer>();
    base->shape = SpriteShape::RoundedRect;
    base->size = {FieldLayout::kLaneWidth + 0.3f, 1.9f};
    base->cornerRadius = 0.3f;
    base->color = Color::Hex("#2F7BFF70");
    base->sortingOrder = -9;  // under the lane's own platform block, over the tiles
    p.PlatformObject = pad;
    p.PlatformAnimator = pad->AddComponent<Animator>();
    p.PlatformAnimator->setRuntimeAnimatorController(PlatformController());
    p.PlatformAnimator->poseOnlyWhenDrawn = true;  // the pad's pulse is for the eye: no collider
    // Shares the pad's sorting order and lies 0.005 nearer to the viewer. It is 0.4 larger both
    // ways, so 0.2 shows around the pad, and as its child it swells with the pad's animation.
    auto* glow = Sprite(s, "Highlight", pad->transform(), {0, 0, -0.005f},
                        {FieldLayout::kLaneWidth + 0.7f, 2.3f}, Color::Hex("#FFC83DE0"), SpriteShape::RoundedRect, -9);
    glow->cornerRadius = 0.3f;
    p.HeighlightSpriteObject = glow->gameObject();
    p.HeighlightSpriteObject->SetActive(false);

    GameObject* far = s.CreateObject("LanePlatformAI_" + std::to_string(lane), parent);
    far->transform()->setPosition({x, -FieldLayout::kPlatformY, FieldLayout::kSurfaceZ - 0.01f});
    auto* farBase = far->AddComponent<SpriteRenderer>();
    farBase->shape = SpriteShape::RoundedRect;
    farBase->size = {FieldLayout::kLaneWidth + 0.3f, 1.9f};
    farBase->cornerRadius = 0.25f;
    farBase->color = Color::Hex("#FF7A1A70");
    farBase->sortingOrder = -9;
    p.PlatformAIObject = far;
    p.PlatformAIAnimator = far->AddComponent<Animator>();
    p.PlatformAIAnimator->setRuntimeAnimatorController(PlatformController());
    p.PlatformAIAnimator->poseOnlyWhenDrawn = true;

    // Hidden lanes are still fully built, so the objects and animators in every PlatformClass
    // exist whatever the level's lane count.
    pad->SetActive(shown);
    far->SetActive(shown);
    return p;
}

void Grid(Scene& s, const Levels* row) {
    GameObject* go = s.CreateObject("GridManager");
    auto* grid = go->AddComponent<GridManager>();
    grid->AdditionalOffsetWhilePick = {0, 0, DeploymentContent::kPickDepth};
    grid->GameWinEffectsDelay = 0.3f;
    // Without a level row all lanes are shown.
    const int lanes = row ? row->numberOfLanes() : FieldLayout::kLanes;
    // Lanes in authored order are left, right, centre; a one-lane level plays the centre.
    bool shown[FieldLayout::kLanes] = {false, false, false};
    // One lane, or a count of zero or less, shows only the centre, index 2. Two lanes show left
    // and right, three show all, and a larger count is cut off at kLanes.
    if (lanes <= 1) shown[2] = true;
    else for (int i = 0; i < lanes && i < FieldLayout::kLanes; ++i) shown[i] = true;
    PlatformClass p[FieldLayout::kLanes];
    for (int i = 0; i < FieldLayout::kLanes; ++i) p[i] = Platform(s, go->transform(), i, shown[i]);
    // One list per possible lane count, all filled whatever the level uses. The entries are copies
    // that point to the same objects, so p[2] is the same centre platform in the first and third
    // lists.
    grid->PlayerPlatforms1 = {p[2]};
    grid->PlayerPlatforms2 = {p[0], p[1]};
    grid->PlayerPlatforms3 = {p[0], p[1], p[2]};
}

}  // namespace

// Both queue anchors in `gm` must be set before this call, because a row whose anchor is null is
// skipped. The palette is a shared pointer since the figures' builders need it after this function
// has returned; sharing it makes both rows use the same accessory materials.
void DeploymentContent::Build(Scene& scene, GameManager& gm, const Levels* row, float cameraTilt) {
    auto palette = std::make_shared<AccessoryModels::Palette>();
    Row(scene, gm.tqui_Player, true, cameraTilt, palette);
    Row(scene, gm.tqui_Bot, false, cameraTilt, palette);
    Grid(scene, row);
}

}  // namespace tp
