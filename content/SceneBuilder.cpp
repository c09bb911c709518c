#include "content/SceneBuilder.h"

#include <string>

#include "content/Content.h"
#include "content/DevMatchStarter.h"
#include "content/FieldLayout.h"
#include "content/SideTemplates.h"
#include "content/TroopTemplates.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/LevelManager_Game.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/runtime/Log.h"

namespace tp {
namespace {

GameObject* Placed(Scene& s, const std::string& name, Vec3 position, Transform* parent = nullptr) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->setPosition(position);
    return go;
}

Template Marker(const char* name) {
    return Template{name, [name](Scene& s) { return s.CreateObject(name); }};
}

void BuildGameManager(Scene& s, const Content& c) {
    const MatchAuthoring& m = c.match;
    GameObject* go = s.CreateObject("GameManager");
    auto* gm = go->AddComponent<GameManager>();
    gm->PushAndDropActive = m.PushAndDropActive;
    gm->MergeActive = m.MergeActive;
    gm->SpecifyOrder = m.SpecifyOrder;
    gm->PlayerTemplate = SideTemplates::Local(m);
    gm->BOTTemplate = SideTemplates::Bot(m);
    gm->cameraStartPosition = m.cameraStartPosition;
    gm->playerWater = m.playerWater;
    gm->BOTWater = m.BOTWater;
    gm->tqui_BotPos_M = m.tqui_BotPos_M;
    gm->tqui_BotPos_L = m.tqui_BotPos_L;
    gm->tqui_PlayerPos_L = m.tqui_PlayerPos_L;
    gm->UpgradeEffectOffset = m.UpgradeEffectOffset;
    gm->troopTemplates = TroopTemplates::All();
    gm->MergeFX = TroopTemplates::MergeFX();
    gm->MergeFxUltimate = Marker("MergeFxUltimate");
    gm->UpgradeEffect = Marker("UpgradeEffect");

    gm->WinParticleEffect = Placed(s, "WinParticleEffect", {0, 0, FieldLayout::kSurfaceZ - 1}, go->transform());
    gm->WinParticleEffect->SetActive(false);
    gm->TierChangeFX = s.CreateObject("TierChangeFX", go->transform());
    gm->TierChangeFX->SetActive(false);
    gm->hand = s.CreateObject("TutorialHand", go->transform());
    gm->hand->SetActive(false);
    for (int i = 0; i < 3; ++i)
        gm->UpgradeEffectPosition.push_back(Placed(s, "UpgradeEffectPosition_" + std::to_string(i),
                                                   {FieldLayout::kLaneX[i], -7.5f, FieldLayout::kSurfaceZ},
                                                   go->transform()));
    gm->Upgrade3DModel = s.CreateObject("Upgrade3DModel");
    gm->Reward3DModel = s.CreateObject("Reward3DModel");
    gm->Reward3DModel->SetActive(false);
    // The queue displays stand here; their rows are built on these objects. The
    // local row stands 2.75 below its narrow-layout place, where the core lifts it.
    gm->tqui_Player = Placed(s, "TroopQueueUI_Player", {0, FieldLayout::kPlayerQueueY, m.tqui_PlayerPos_L.z});
    gm->tqui_Bot = Placed(s, "TroopQueueUI_Bot", m.tqui_BotPos_M);
}

void BuildLevelManager(Scene& s, const Content& c) {
    GameObject* go = s.CreateObject("LevelManager_Game");
    auto* lm = go->AddComponent<LevelManager_Game>();
    lm->normalLevelData = c.normalLevels;
    lm->EasierlevelsData = c.easierLevels;
    lm->m_forceLevel = c.match.m_forceLevel;
    lm->m_level = c.match.m_level;
}

// Rows are named and ordered as the lane scenery expects (Lane1_Pavements ...).
// Rows that this level's lanes do not use are built inactive.
void BuildScenery(Scene& s, const Levels* row) {
    GameObject* tb = s.CreateObject("TerrainBackground");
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
        for (int i = 0; i < FieldLayout::kTilesPerRow; ++i)
            Placed(s, "Pavement_" + n + "_" + std::to_string(i), {x, FieldLayout::TileY(i), FieldLayout::kSurfaceZ},
                   rowObj->transform());
        Placed(s, "Lane" + n + "_Stand_P", {x, FieldLayout::TileY(0) - 0.5f, FieldLayout::kSurfaceZ},
               rowObj->transform());
        Placed(s, "Lane" + n + "_Stand_B", {x, FieldLayout::TileY(FieldLayout::kTilesPerRow - 1) + 1.1f,
                                            FieldLayout::kSurfaceZ},
               rowObj->transform());
        rowObj->SetActive(used[r]);
    }
    Placed(s, "Water", {0, 0, FieldLayout::kWaterZ});
}

}  // namespace

const Levels* SceneBuilder::RowAtLoad(const Content& c) {
    const std::string cohort = PublisherSdk::Instance().PlayerCohort();
    const bool easier = cohort == "Easier_Diff" || cohort == "DiffFev_EasierDiff";
    const LevelData* table = easier ? c.easierLevels.get() : c.normalLevels.get();
    if (!table) return nullptr;
    const int level = c.match.m_forceLevel ? c.match.m_level - 1 : GameSettings::CurrentLevel();
    return table->RowForLevel(level);
}

void SceneBuilder::Build(Scene& s, const Content& c) {
    Placed(s, "Main Camera", c.match.cameraStartPosition);
    BuildGameManager(s, c);
    BuildLevelManager(s, c);
    BuildScenery(s, RowAtLoad(c));
    s.CreateObject("DevMatchStarter")->AddComponent<DevMatchStarter>();
}

void SceneBuilder::Build(Scene& s) {
    if (auto c = Content::CurrentOrDefault()) Build(s, *c);
}

void SceneBuilder::Install(Scene& scene) {
    scene.SetBuilder([](Scene& s) { Build(s); });
}

}  // namespace tp
