/*
 * Fills the hook table through which the program drives and inspects the match without knowing its
 * classes. Each hook is a lambda that captures nothing and looks up the live objects or static
 * settings when called. Scene hooks build a scene or place things in one just built, such as the
 * autopilot or a forced accessory set. Dump hooks turn match and progress into ordered JSON, with
 * two helpers for lanes and queue rows that accept null. Before a match manager exists, the match
 * dump is an empty object and the winner is -1.
 */
#include "app/GameHooks.h"

#include "app/Autopilot.h"
#include "battlefield/Lane.h"
#include "battlefield/Obstacle.h"
#include "battlefield/Player.h"
#include "battlefield/TerrainBackground.h"
#include "content/AccessorySheet.h"
#include "content/Content.h"
#include "content/SceneBuilder.h"
#include "match/GameManager.h"
#include "frontend/RewardManager.h"
#include "core/GameSettings.h"
#include "core/TroopType.h"
#include "core/UpgradeLevels.h"
#include "deployment/TroopQueueItem.h"
#include "deployment/TroopQueueUI.h"
#include "deployment/TroopShow.h"
#include "platform/physics/Rigidbody2D.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// The switch has no default label, so a compiler that warns about unhandled enumerators can still
// point here when a state is added.
const char* StateName(GameState s) {
    switch (s) {
        case GameState::WAITING_FOR_PLAYERS: return "WAITING_FOR_PLAYERS";
        case GameState::RUNNING: return "RUNNING";
        case GameState::GAME_OVER: return "GAME_OVER";
        case GameState::PAUSE: return "PAUSE";
    }
    // Reached only by a value that none of the cases names.
    return "?";
}

// Null entries are skipped, so a position in the result is not an index into allAddedTroops. A
// troop without a model reports scale 1, and one without a body reports mass 0. A null lane gives
// an empty array, which lets the caller pass an opposite lane unchecked.
nlohmann::ordered_json TroopsOf(Lane* lane) {
    auto out = nlohmann::ordered_json::array();
    if (!lane) return out;
    for (Troop* t : lane->allAddedTroops)
        if (t)
            out.push_back({{"type", TroopTypeName(t->TroopType())},
                           {"y", t->transform()->position().y},
                           // The model's own scale: 1 for every troop, about 1.3 while a giant shows off.
                           {"scale", t->modelTrans ? t->modelTrans->localScale().x : 1.0f},
                           {"mass", t->_rigidbody2D ? t->_rigidbody2D->mass() : 0.0f},
                           {"wears", AccessoriesName(t->WornAccessories())}});
    return out;
}

/// A side's queue row, slot by slot: the size it deploys, whether it is charged, and
/// the accessory set its shown preview wears.
nlohmann::ordered_json QueueOf(GameObject* row) {
    auto out = nlohmann::ordered_json::array();
    // A null row and a row without the display component both end as an empty array, so the dump
    // keeps its shape either way.
    auto* display = row ? row->GetComponent<TroopQueueUI>() : nullptr;
    if (!display) return out;
    for (TroopQueueItem* slot : display->troopQueueItems) {
        // The accessories are read from the icon on show rather than from the match's selection,
        // so the dump tells what the preview displays. No icon, or one without a TroopShow, reads
        // as None.
        GameObject* icon = slot->ShownIcon();
        auto* show = icon ? icon->GetComponent<TroopShow>() : nullptr;
        out.push_back({{"size", TroopTypeName(slot->myTroop)},
                       {"charged", slot->fillDone},
                       {"wears", AccessoriesName(show ? show->ShownAccessories() : AccessoriesType::None)}});
    }
    return out;
}

}  // namespace

// Nothing is captured, so the returned table can be copied and kept across scene loads; no hook
// holds a pointer into a scene that may be gone.
GameHooks MakeGameHooks() {
    GameHooks h;
    h.loadContent = [](const std::filesystem::path& dir, std::string* error) { return Content::Load(dir, error); };
    h.builder = [](Scene& s) { SceneBuilder::Build(s); };
    h.accessorySheet = [](Scene& s) { AccessorySheet::Build(s); };
    h.forceAccessory = [](Scene& s, int id) {
        // The selection is written to the managers found in this scene, so it has to be applied
        // again after a reload builds new ones.
        for (GameManager* gm : s.FindObjectsOfType<GameManager>()) gm->AccessoriesSelectedID = AccessoriesType(id);
        // The rewards put the worn set on at their first run; the run's set wins there.
        for (RewardManager* rm : s.FindObjectsOfType<RewardManager>()) rm->runAccessoriesID = AccessoriesType(id);
    };
    h.winner = [] {
        // The instance is tested before the state is read, and a running or paused match gives -1
        // even if WinnerId holds something else.
        return GameManager::_instance && GameManager::GameState() == GameState::GAME_OVER ? GameManager::WinnerId()
                                                                                           : -1;
    };
    h.dumpMatch = [](Scene& scene) {
        // Ordered JSON keeps keys in the order they are assigned. Moving an assignment therefore
        // changes the dumped text, and with it whatever hash or comparison is made of that text.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        if (!GameManager::_instance) return j;
        Player* local = GameManager::LocalPlayer();
        Player* bot = GameManager::RemotePlayer();
        j["state"] = StateName(GameManager::GameState());
        j["winnerId"] = GameManager::WinnerId();
        j["levelIndex"] = GameSettings::CurrentLevel();
        // A side without a player reports health 0, the same as a player whose health is 0.
        j["health"] = {{"local", local ? local->Health() : 0}, {"bot", bot ? bot->Health() : 0}};
        j["accessories"] = {{"local", AccessoriesName(GameManager::_instance->AccessoriesSelectedID)},
                            {"bot", AccessoriesName(GameManager::_instance->AIRandomAccessories)}};
        j["queues"] = {{"local", QueueOf(GameManager::_instance->tqui_Player)},
                       {"bot", QueueOf(GameManager::_instance->tqui_Bot)}};
        // Lane pairs by the local side's lane order.
        // Each lane pair also names the scenery row it stands on and that row's
        // visible tiles (first and last, from the local end).
        const TerrainBackground* terrain = scene.FindObjectOfType<TerrainBackground>();
        auto lanes = nlohmann::ordered_json::array();
        if (local)
            for (size_t i = 0; i < local->allLanes.size(); ++i) {
                // A null lane is left out, but the others keep their own index: with lane 1 of
                // three missing, the entries carry 0 and 2. Readers should go by "index", not by
                // position in the array.
                Lane* mine = local->allLanes[i];
                if (!mine) continue;
                nlohmann::ordered_json lane = {{"index", int(i)}};
                // Without scenery the "row" and "tiles" keys are absent rather than filled with a
                // placeholder.
                if (terrain) {
                    const int row = terrain->RowOfLane(int(i));
                    const auto [first, last] = terrain->VisibleTiles(row);
                    lane["row"] = row;
                    lane["tiles"] = {first, last};
                }
                lane["local"] = TroopsOf(mine);
                // The bot's troops are reached through the local lane's opposite, so both sides of
                // a pair come from one index. The bot's own lane list is never consulted.
                lane["bot"] = TroopsOf(mine->myOppositeLane);
                lanes.push_back(std::move(lane));
            }
        j["lanes"] = std::move(lanes);
        // Inactive obstacles are listed too, marked by "active"; without terrain the array stays
        // empty.
        auto obstacles = nlohmann::ordered_json::array();
        if (terrain)
            for (const Obstacle* o : terrain->Obstacles())
                obstacles.push_back({{"lane", o->row},
                                     {"y", o->transform()->position().y},
                                     {"durability", o->Durability()},
                                     {"active", o->gameObject()->activeSelf()}});
        j["obstacles"] = std::move(obstacles);
        return j;
    };
    h.autopilot = [](Scene& s, uint64_t seed, const PlayerModel& player) {
        auto* pilot = s.CreateObject("Autopilot")->AddComponent<Autopilot>();
        // The load count goes into the upper 32 bits, so reloads with one run seed still give the
        // autopilot different seeds. Seed 5 at load count 2 becomes 0x200000005; the lower half
        // stays as given.
        pilot->seed = seed ^ (uint64_t(s.loadCount()) << 32);
        pilot->model = player;
    };
    h.levelTable = [](const std::string& cohort) -> std::shared_ptr<const LevelData> {
        // No content at all gives a null table, which callers must check for.
        const std::shared_ptr<const Content> c = Content::CurrentOrDefault();
        if (!c) return nullptr;
        // The match is exact and case-sensitive; any other cohort name, an empty one included,
        // plays the normal levels.
        const bool easier = cohort == "Easier_Diff" || cohort == "DiffFev_EasierDiff";
        return easier ? c->easierLevels : c->normalLevels;
    };
    h.dumpProgress = [] {
        // Everything here comes from static settings and the current rewards, so this dump needs
        // no scene or match manager.
        nlohmann::ordered_json j;
        j["upgrades"] = {{"small", UpgradeLevels::GetCurrentLevel_S()},
                         {"medium", UpgradeLevels::GetCurrentLevel_M()},
                         {"large", UpgradeLevels::GetCurrentLevel_L()}};
        j["coins"] = GameSettings::CurrentScore();
        auto rewards = nlohmann::ordered_json::array();
        for (const RewardInfo::Reward& r : RewardManager::Current().allRewards)
            rewards.push_back({{"id", AccessoriesName(r.ID)},
                               {"progress", RewardInfo::Decimal(r.Progress)},
                               {"unlocked", r.Unlocked},
                               {"selected", r.Selected}});
        j["rewards"] = std::move(rewards);
        return j;
    };
    return h;
}

}  // namespace tp
