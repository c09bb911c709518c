#include "app/GameHooks.h"

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/Content.h"
#include "content/SceneBuilder.h"
#include "core/GameManager.h"
#include "troops/Troop.h"

namespace tp {
namespace {

nlohmann::ordered_json DumpSide(Player* p) {
    nlohmann::ordered_json j;
    if (!p) return j;
    j["id"] = p->Id();
    j["health"] = p->Health();
    auto lanes = nlohmann::ordered_json::array();
    for (auto& [id, lane] : p->lanes) {
        nlohmann::ordered_json l;
        l["laneId"] = id;
        auto troops = nlohmann::ordered_json::array();
        for (Troop* t : lane->allAddedTroops) {
            if (!t) continue;
            Vec3 pos = t->transform()->position();
            troops.push_back({{"name", t->gameObject()->name()},
                              {"active", t->gameObject()->activeInHierarchy()},
                              {"x", pos.x},
                              {"y", pos.y}});
        }
        l["troops"] = std::move(troops);
        lanes.push_back(std::move(l));
    }
    j["lanes"] = std::move(lanes);
    return j;
}

}  // namespace

GameHooks MakeGameHooks() {
    GameHooks h;
    h.loadContent = [](const std::filesystem::path& dir, std::string* error) { return Content::Load(dir, error); };
    h.builder = [](Scene& s) { SceneBuilder::Build(s); };
    h.winner = [] {
        return GameManager::_instance && GameManager::GameState() == GameState::GAME_OVER ? GameManager::WinnerId()
                                                                                           : -1;
    };
    h.dumpMatch = [](Scene&) {
        nlohmann::ordered_json j;
        if (!GameManager::_instance) return j;
        j["state"] = int(GameManager::GameState());
        j["winnerId"] = GameManager::WinnerId();
        j["local"] = DumpSide(GameManager::LocalPlayer());
        j["bot"] = DumpSide(GameManager::RemotePlayer());
        return j;
    };
    return h;
}

}  // namespace tp
