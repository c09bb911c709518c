/*
 * Assembles the objects of a match scene in code, from authored content and fixed layout
 * constants. Build keeps one order because later steps look up what earlier ones made: the match
 * core searches for the camera by name, and the theme and deployment steps search for the core.
 * The core gathers the shared state, holding materials, templates, the tutorial hand and the
 * anchors for the queue displays. RowAtLoad picks the level row from the player's cohort and the
 * current or forced level, and that row decides which lanes of the scenery are switched on.
 * Install ties the whole sequence to a scene's load.
 */
#include "content/SceneBuilder.h"

#include <string>

#include "content/AccessoryModels.h"
#include "content/CameraContent.h"
#include "content/Content.h"
#include "content/EffectsContent.h"
#include "content/DeploymentContent.h"
#include "content/FadeContent.h"
#include "content/FieldLayout.h"
#include "content/Look.h"
#include "content/Strings.h"
#include "content/ObstacleTemplates.h"
#include "content/ScreensContent.h"
#include "content/SideTemplates.h"
#include "content/ThemesContent.h"
#include "content/TroopTemplates.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "match/LevelManager_Game.h"
#include "battlefield/Pavement.h"
#include "battlefield/TerrainBackground.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Log.h"
#include "troops/ForcedTestingParameters.h"

namespace tp {
namespace {

// The position is set after the parent, through setPosition rather than setLocalPosition, so
// callers pass field coordinates even for children: a tile gets its lane's x although its row
// object is never moved.
GameObject* Placed(Scene& s, const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->setPosition(position);
    return go;
}

// Fills the core's material slots first and then builds the replacement set from those very
// instances, so the two halves cannot be swapped. The materials are fetched with at(), so each
// name used here must be present in the authored content.
void SetMaterials(GameManager& gm, const MatchAuthoring& m) {
    auto mat = [&](const char* name) { return Material::Create(name, m.materials.at(name)); };
    gm.localPlayerPavementMat = mat("localPlayerPavementMat");
    gm.BOTPavementMat = mat("BOTPavementMat");
    gm.BodyL_PlayerMat = mat("BodyL_PlayerMat"), gm.OthersL_PlayerMat = mat("OthersL_PlayerMat");
    gm.BodyM_PlayerMat = mat("BodyM_PlayerMat"), gm.OthersM_PlayerMat = mat("OthersM_PlayerMat");
    gm.BodyS_PlayerMat = mat("BodyS_PlayerMat"), gm.OthersS_PlayerMat = mat("OthersS_PlayerMat");
    gm.BodyL_BOTMat = mat("BodyL_BOTMat"), gm.OthersL_BOTMat = mat("OthersL_BOTMat");
    gm.BodyM_BOTMat = mat("BodyM_BOTMat"), gm.OthersM_BOTMat = mat("OthersM_BOTMat");
    gm.BodyS_BOTMat = mat("BodyS_BOTMat"), gm.OthersS_BOTMat = mat("OthersS_BOTMat");

    // Addresses of the slots, listed so that a replacement can be found by material name. The
    // slots must be assigned by now, since the loop below reads a name through each of them.
    const MaterialPtr* byName[] = {&gm.localPlayerPavementMat, &gm.BOTPavementMat, &gm.BodyS_PlayerMat,
                                   &gm.OthersS_PlayerMat, &gm.BodyM_PlayerMat, &gm.OthersM_PlayerMat,
                                   &gm.BodyL_PlayerMat, &gm.OthersL_PlayerMat, &gm.BodyS_BOTMat,
                                   &gm.OthersS_BOTMat, &gm.BodyM_BOTMat, &gm.OthersM_BOTMat,
                                   &gm.BodyL_BOTMat, &gm.OthersL_BOTMat};
    auto bv = std::make_shared<BetterVisualReplacements>();
    // Pairs an authored replacement with the slot whose material carries its name: NormalCase
    // "BodyS_BOTMat" gives the core's own material together with a new one named
    // "BodyS_BOTMat_BV". A pair whose name fits none of the listed slots adds nothing.
    for (const auto& pair : m.materialReplacers)
        for (const MaterialPtr* p : byName)
            if ((*p)->name == pair.NormalCase)
                bv->materialReplacers.push_back({*p, Material::Create(pair.NormalCase + "_BV", pair.BetterVisualCase)});
    AccessoryModels::AddVariants(*bv);
    bv->CylinderFill = m.CylinderFill;
    bv->skyColor = m.skyColor;
    bv->equatorColor = m.equatorColor;
    bv->groundColor = m.groundColor;
    bv->intensityMultiplier = m.intensityMultiplier;
    // The core needs this set before the theme step runs, because the themes' variant materials
    // join it there.
    gm.bvreplacements = bv;
}

// The hand's line: what to do, on a dark pill that lies on the field just beyond
// the platform the hand drags to, so it never sits on the lane's tiles bare.
void BuildHandHint(Scene& s, Transform* root) {
    // At this scale the canvas of 700 by 100 pixels below measures 5.32 by 0.76 world units.
    constexpr float kScale = 0.0076f;  // world units per pixel: about 12 CSS px on a phone 390 wide
    GameObject* hint = s.CreateObject("Hint", root);
    // The hand's root sits at kSurfaceZ - 1.4, so a local z of 1.39 puts the hint 0.01 off the
    // ground instead of exactly in its plane, where the two would compete for the same depth. The
    // drag clips in BuildHand write the same y and z, so change them together.
    hint->transform()->setLocalPosition({0, 1.72f, 1.39f});  // on the ground, past the pad
    hint->transform()->setLocalScale({kScale, kScale, kScale});
    hint->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    RectTransform::Of(hint)->setSizeDelta({700, 100});
    RectTransform* pill = RectTransform::Create(s, "Pill", hint->transform());
    // Anchored to the canvas corners with no size difference, so the pill follows the canvas size
    // without a number of its own.
    pill->setAnchors({0, 0}, {1, 1});
    pill->setSizeDelta({0, 0});
    auto* back = pill->gameObject()->AddComponent<Image>();
    back->color = Color::Hex(Look::kInk);
    back->color.a = 0.92f;
    back->shape = ImageShape::RoundedRect;
    // Neither the pill nor the text is a raycast target, so the hint does not catch a press meant
    // for what lies under it.
    back->raycastTarget = false;
    RectTransform* textRect = RectTransform::Create(s, "Text", pill->transform());
    textRect->setAnchors({0, 0}, {1, 1});
    // Makes the text 32 pixels narrower than the pill, leaving 668 for the words and keeping them
    // off the rounded ends.
    textRect->setSizeDelta({-32, 0});
    auto* text = textRect->gameObject()->AddComponent<Text>();
    text->fontSize = 54;
    text->wrap = false;  // one line: a longer text gets a smaller size instead
    text->bestFit = true;
    text->minFontSize = 36;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::white();
    text->raycastTarget = false;
    // The words are looked up while the scene is built, not each time the hand is shown.
    text->text = Tr("game.HandHint");
}

// The tutorial hand: drags an imaginary troop from the queue up onto a lane's
// platform, over and over, with its line over that lane; "Hand_<n>" shows the lane
// whose id is n - 1.
Animator* BuildHand(Scene& s, Transform* parent) {
    // The root stays in place while the clips move its two children, so the curve keys below are
    // offsets from the platform height.
    GameObject* root = Placed(s, "TutorialHand", {0, FieldLayout::kPlatformY, FieldLayout::kSurfaceZ - 1.4f}, parent);
    BuildHandHint(s, root->transform());
    GameObject* hand = s.CreateObject("Hand", root->transform());
    auto model = std::make_shared<Model>("Hand");
    model->Add(PrimitiveKind::Sphere, {0, 0, 0}, {0.55f, 0.55f, 0.4f}, 0);
    model->Add(PrimitiveKind::Box, {0, 0.4f, 0.05f}, {0.14f, 0.45f, 0.14f}, 0);
    hand->AddComponent<MeshRenderer>(ModelPtr(model), std::vector<MaterialPtr>{Look::Make("Hand", "#FFFFFF")});
    auto ctrl = std::make_shared<AnimatorController>("TutorialHand");
    ctrl->AddState("Idle", nullptr);
    for (int i = 0; i < FieldLayout::kLanes; ++i) {
        // The trigger name comes from the lane's id but x comes from its index in the layout
        // tables, so a trigger still finds its lane where ids and row order differ. Lane id 0
        // answers to "Hand_1".
        const std::string move = "Hand_" + std::to_string(FieldLayout::kLaneId[i] + 1);
        const float x = FieldLayout::kLaneX[i];
        auto drag = std::make_shared<AnimationClip>(move, 1.4f, true);
        // The hand rises 2.2 units to the platform in 0.9 s and rests there for the remaining 0.5
        // s, which makes the drop readable before the drag starts over.
        drag->AddCurve("Hand", AnimatedProperty::LocalPosition,
                       {{0, {x, -2.2f, 0}}, {0.9f, {x, 0, 0}}, {1.4f, {x, 0, 0}}}, KeyInterpolation::Smooth);
        // Two equal keys hold the hint still for the whole clip. The curve is needed all the same,
        // because it is what moves the hint to this lane's x.
        drag->AddCurve("Hint", AnimatedProperty::LocalPosition, {{0, {x, 1.72f, 1.39f}}, {1.4f, {x, 1.72f, 1.39f}}},
                       KeyInterpolation::Smooth);
        ctrl->AddTrigger(move);
        ctrl->AddState(move, drag);
        // Reachable from any state, so the hand can jump from one lane straight to another. Firing
        // the trigger of the lane already shown does not restart its drag.
        ctrl->AddTransition(AnimatorController::kAnyState, move).If(move).CanTransitionToSelf(false);
    }
    // The animator belongs on the root because the curves address "Hand" and "Hint" by name as its
    // children.
    auto* anim = root->AddComponent<Animator>();
    anim->setRuntimeAnimatorController(ctrl);
    anim->poseOnlyWhenDrawn = true;  // nothing takes the hand for a pointer
    return anim;
}

// Creates the match core and fills it from the authored match values. Materials, templates and
// helper objects are assigned here, before the later build steps ask the core for them.
void BuildGameManager(Scene& s, const Content& c) {
    const MatchAuthoring& m = c.match;
    GameObject* go = s.CreateObject("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    gm->PushAndDropActive = m.PushAndDropActive;
    gm->MergeActive = m.MergeActive;
    gm->SpecifyOrder = m.SpecifyOrder;
    SetMaterials(*gm, m);
    // One look serves both sides' templates, so the platform and bridge materials are shared
    // between them.
    const SideLook look{Look::Make("Platform", "#9CC2FF"), Look::Make("Bridge", Look::kStoneEdge)};
    gm->PlayerTemplate = SideTemplates::Local(m, look);
    gm->BOTTemplate = SideTemplates::Bot(m, look);
    gm->cameraStartPosition = m.cameraStartPosition;
    gm->playerWater = m.playerWater;
    gm->BOTWater = m.BOTWater;
    gm->tqui_BotPos_M = m.tqui_BotPos_M;
    gm->tqui_BotPos_L = m.tqui_BotPos_L;
    gm->tqui_PlayerPos_L = m.tqui_PlayerPos_L;
    gm->UpgradeEffectOffset = m.UpgradeEffectOffset;
    gm->troopTemplates = TroopTemplates::All();
    gm->MergeFX = TroopTemplates::MergeFX();
    gm->MergeFxUltimate = TroopTemplates::MergeFxUltimate();
    // Found by name, so the camera step has to run first; with no such object the core's camera
    // field is left as it was.
    if (GameObject* cam = s.Find("Main Camera")) gm->Movementcamera = cam->GetComponent<Camera>();

    gm->WinParticleEffect = Placed(s, "WinParticleEffect", {0, 0, FieldLayout::kSurfaceZ - 1}, go->transform());
    EffectsContent::WinBurst(gm->WinParticleEffect);
    // Switched off only after the burst has been built on it, so it waits ready to be activated.
    gm->WinParticleEffect->SetActive(false);
    gm->TierChangeFX = s.CreateObject("TierChangeFX", go->transform());
    gm->TierChangeFX->SetActive(false);
    gm->hand = BuildHand(s, go->transform());
    // The hand starts hidden, and its hint with it, since both hang below this object.
    gm->hand->gameObject()->SetActive(false);
    // The upgrade panel puts its preview models and its effect here (ScreensContent).
    gm->Upgrade3DModel = s.CreateObject("Upgrade3DModel");
    gm->Reward3DModel = s.CreateObject("Reward3DModel");
    gm->Reward3DModel->SetActive(false);
    // The queue displays stand here; their rows are built on these objects. The
    // local row stands 2.75 below its narrow-layout place, where the core lifts it.
    gm->tqui_Player = Placed(s, "TroopQueueUI_Player", {0, FieldLayout::kPlayerQueueY, m.tqui_PlayerPos_L.z});
    gm->tqui_Bot = Placed(s, "TroopQueueUI_Bot", m.tqui_BotPos_M);
}

// Hands over both tuning tables and the forced-level fields. RowAtLoad reads the same content, so
// the scenery and the level manager work from one source.
void BuildLevelManager(Scene& s, const Content& c) {
    GameObject* go = s.CreateObject("LevelManager_Game");
    auto* lm = go->AddComponent<LevelManager_Game>();
    lm->normalLevelData = c.normalLevels;
    lm->EasierlevelsData = c.easierLevels;
    lm->m_forceLevel = c.match.m_forceLevel;
    lm->m_level = c.match.m_level;
}

// The lane scenery: three rows of tiles with a stand at each end, shaped for the
// level by the bot side's start sequence. Rows that this level's lanes do not use
// are built inactive, so they neither show nor offer obstacle spots.
void BuildScenery(Scene& s, const Content& c, const Levels* row) {
    const MaterialPtr stone = Look::Make("Pavement", Look::kStone), rim = Look::Make("PavementEdge", Look::kStoneEdge);
    const MaterialPtr standP = Look::Make("Stand_P", Look::kLocal), standB = Look::Make("Stand_B", Look::kBot);
    const MaterialPtr cap = Look::Make("StandCap", "#FFFFFF");
    // Tiles share one pair of materials. Sorting order -10 puts them above the water sheet at -30
    // and the shallows at -29, and the zone covers 90 percent of the tile pitch, leaving a gap
    // between neighbouring zones.
    auto tile = [&](GameObject* go) {
        auto* mesh = go->AddComponent<MeshRenderer>(Look::Tile(), std::vector<MaterialPtr>{stone, rim});
        mesh->sortingOrder = -10;
        auto* pavement = go->AddComponent<Pavement>();
        pavement->mesh = mesh;
        pavement->zoneSize = {FieldLayout::kLaneWidth * 0.9f, FieldLayout::kTileSpacing * 0.9f};
    };
    GameObject* tb = s.CreateObject("TerrainBackground");
    auto* terrain = tb->AddComponent<TerrainBackground>();
    // These arrays map a row index to the terrain's separately named fields so that one loop can
    // fill them. They list three entries, so kLanes has to stay in step with them.
    std::vector<GameObject*>* rows[FieldLayout::kLanes] = {&terrain->Lane1_Pavements, &terrain->Lane2_Pavements,
                                                           &terrain->Lane3_Pavements};
    GameObject** standsP[FieldLayout::kLanes] = {&terrain->Lane1_Stand_P, &terrain->Lane2_Stand_P, &terrain->Lane3_Stand_P};
    GameObject** standsB[FieldLayout::kLanes] = {&terrain->Lane1_Stand_B, &terrain->Lane2_Stand_B, &terrain->Lane3_Stand_B};
    terrain->Obstacle_M = ObstacleTemplates::Medium(c.match);
    terrain->Obstacle_L = ObstacleTemplates::Large(c.match);

    // A single lane uses index 2, not index 0. Two lanes use 0 and 1, and three use every row.
    // Without a level row the full set of lanes is taken.
    bool used[FieldLayout::kLanes] = {false, false, false};
    const int lanes = row ? row->numberOfLanes() : FieldLayout::kLanes;
    if (lanes <= 1)
        used[2] = true;
    else
        for (int i = 0; i < lanes && i < FieldLayout::kLanes; ++i) used[i] = true;
    for (int r = 0; r < FieldLayout::kLanes; ++r) {
        const std::string n = std::to_string(r + 1);
        const float x = FieldLayout::kLaneX[r];
        GameObject* rowObj = s.CreateObject("Lane" + n + "_Pavements", tb->transform());
        // Tiles are appended in order from the local end, so an index in the terrain's list is
        // also the tile's place along the lane.
        for (int i = 0; i < FieldLayout::kTilesPerRow; ++i) {
            GameObject* t = Placed(s, "Pavement_" + n + "_" + std::to_string(i),
                                   {x, FieldLayout::TileY(i), FieldLayout::kSurfaceZ}, rowObj->transform());
            tile(t);
            rows[r]->push_back(t);
        }
        GameObject* p = Placed(s, "Lane" + n + "_Stand_P", {x, FieldLayout::TileY(0) - 0.5f, FieldLayout::kSurfaceZ},
                               rowObj->transform());
        p->AddComponent<MeshRenderer>(Look::StandLocal(), std::vector<MaterialPtr>{standP, rim, cap});
        // TileY(kTilesPerRow) is the place one past the last tile, so the bot's stand continues
        // the tile spacing.
        GameObject* b = Placed(s, "Lane" + n + "_Stand_B",
                               {x, FieldLayout::TileY(FieldLayout::kTilesPerRow), FieldLayout::kSurfaceZ},
                               rowObj->transform());
        b->AddComponent<MeshRenderer>(Look::StandBot(), std::vector<MaterialPtr>{standB, rim, cap});
        *standsP[r] = p;
        *standsB[r] = b;
        // Done after the row is complete, and on the parent, so tiles and both stands go together
        // while the terrain's lists keep their entries.
        rowObj->SetActive(used[r]);
    }
    // Water is drawn unlit, in the palette's own colours: a deep sheet with a lighter
    // shallow band along each row that is in play.
    GameObject* water = Placed(s, "Water", {0, 0, FieldLayout::kWaterZ});
    auto sheet = [&](GameObject* go, Vec2 size, const char* hex, int order) {
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->size = size;
        sr->color = Color::Hex(hex);
        sr->sortingOrder = order;
    };
    sheet(water, {200, 200}, Look::kWaterDeep, -30);
    for (int r = 0; r < FieldLayout::kLanes; ++r) {
        if (!used[r]) continue;
        // Nudged 0.01 in z from the deep sheet and sorted one step above it, so the band shows
        // over the sheet.
        GameObject* band = Placed(s, "Shallows_" + std::to_string(r + 1),
                                  {FieldLayout::kLaneX[r], 0, FieldLayout::kWaterZ - 0.01f}, water->transform());
        // The band reaches 0.35 past the lane on either side and 0.75 past the row's tile length
        // at either end.
        sheet(band, {FieldLayout::kLaneWidth + 0.7f, FieldLayout::kTileSpacing * FieldLayout::kTilesPerRow + 1.5f},
              Look::kWaterLight, -29);
    }
}

}  // namespace

// A forced level is authored counting from 1 while the table is asked counting from 0, so m_level
// 5 reads row index 4. The result is null when the chosen table is absent, which BuildScenery
// accepts. The caller does not own the row.
const Levels* SceneBuilder::RowAtLoad(const Content& c) {
    const std::string cohort = PublisherSdk::Instance().PlayerCohort();
    const bool easier = cohort == "Easier_Diff" || cohort == "DiffFev_EasierDiff";
    const LevelData* table = easier ? c.easierLevels.get() : c.normalLevels.get();
    if (!table) return nullptr;
    const int level = c.match.m_forceLevel ? c.match.m_level - 1 : GameSettings::CurrentLevel();
    return table->RowForLevel(level);
}

// Resetting the render settings first keeps values of a previous scene out of this one. The steps
// after it rely on the objects already created, so moving one means checking which names it looks
// up.
void SceneBuilder::Build(Scene& s, const Content& c) {
    RenderSettings::Reset();
    CameraContent::Build(s, c.match);
    BuildGameManager(s, c);
    if (GameObject* core = s.Find("GameManager")) ThemesContent::Build(s, c.themes, *core->GetComponent<GameManager>());
    BuildLevelManager(s, c);
    if (c.match.hasForcedTestingParameters)
        s.CreateObject("ForcedTestingParameters")->AddComponent<ForcedTestingParameters>()->Ultimate_L_MergeAllowed =
            c.match.Ultimate_L_MergeAllowed;
    // The row is asked for here and again for the deployment content; both must see the same level
    // and cohort, or lanes and deployment would disagree.
    BuildScenery(s, c, RowAtLoad(c));
    if (GameObject* core = s.Find("GameManager"))
        DeploymentContent::Build(s, *core->GetComponent<GameManager>(), RowAtLoad(c), -c.match.camera.matchAngles.x);
    const FrontEnd fe = ScreensContent::Build(s, c.screens, c.strings);
    // The fade is built on the front end's UI, so it comes last and is left out when there is
    // none.
    if (fe.ui) FadeContent::Build(s, *fe.ui);
}

void SceneBuilder::Build(Scene& s) {
    if (auto c = Content::CurrentOrDefault()) Build(s, *c);
}

// The callback captures nothing and looks the content up when it runs, so content installed later
// is picked up at the next load.
void SceneBuilder::Install(Scene& scene) {
    scene.SetBuilder([](Scene& s) { Build(s); });
}

}  // namespace tp
