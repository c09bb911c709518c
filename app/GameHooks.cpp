#include "app/GameHooks.h"

#include "app/Autopilot.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/AccessorySheet.h"
#include "content/Content.h"
#include "content/SceneBuilder.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "troops/Troop.h"

namespace tp {
namespace {

const char* StateName(GameState s) {
    switch (s) {
        case GameState::WAITING_FOR_PLAYERS: return "WAITING_FOR_PLAYERS";
        case GameState::RUNNING: return "RUNNING";
        case GameState::GAME_OVER: return "GAME_OVER";
        case GameState::PAUSE: return "PAUSE";
    }
    return "?";
}

const char* TypeName(TroopType t) {
    switch (t) {
        case TroopType::Small: return "Small";
        case TroopType::Medium: return "Medium";
        case TroopType::Large: return "Large";
        case TroopType::Ultimate: return "Ultimate";
    }
    return "?";
}

nlohmann::ordered_json TroopsOf(Lane* lane) {
    auto out = nlohmann::ordered_json::array();
    if (!lane) return out;
    for (Troop* t : lane->allAddedTroops)
        if (t) out.push_back({{"type", TypeName(t->TroopType())}, {"y", t->transform()->position().y}});
    return out;
}

}  // namespace

GameHooks MakeGameHooks() {
    GameHooks h;
    h.loadContent = [](const std::filesystem::path& dir, std::string* error) { return Content::Load(dir, error); };
    h.builder = [](Scene& s) { SceneBuilder::Build(s); };
    h.accessorySheet = [](Scene& s) { AccessorySheet::Build(s); };
    h.forceAccessory = [](Scene& s, int id) {
        for (GameManager* gm : s.FindObjectsOfType<GameManager>()) gm->AccessoriesSelectedID = AccessoriesType(id);
    };
    h.winner = [] {
        return GameManager::_instance && GameManager::GameState() == GameState::GAME_OVER ? GameManager::WinnerId()
                                                                                           : -1;
    };
    h.dumpMatch = [](Scene&) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        if (!GameManager::_instance) return j;
        Player* local = GameManager::LocalPlayer();
        Player* bot = GameManager::RemotePlayer();
        j["state"] = StateName(GameManager::GameState());
        j["winnerId"] = GameManager::WinnerId();
        j["levelIndex"] = GameSettings::CurrentLevel();
        j["health"] = {{"local", local ? local->Health() : 0}, {"bot", bot ? bot->Health() : 0}};
        // Lane pairs by the local side's lane order.
        auto lanes = nlohmann::ordered_json::array();
        if (local)
            for (size_t i = 0; i < local->allLanes.size(); ++i) {
                Lane* mine = local->allLanes[i];
                if (!mine) continue;
                lanes.push_back({{"index", int(i)}, {"local", TroopsOf(mine)}, {"bot", TroopsOf(mine->myOppositeLane)}});
            }
        j["lanes"] = std::move(lanes);
        return j;
    };
    h.autopilot = [](Scene& s, uint64_t seed) {
        s.CreateObject("Autopilot")->AddComponent<Autopilot>()->seed = seed ^ (uint64_t(s.loadCount()) << 32);
    };
    return h;
}

}  // namespace tp
