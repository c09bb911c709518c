#include "content/SideTemplates.h"

#include <string>

#include "battlefield/Border.h"
#include "battlefield/CubeToLane.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/FieldLayout.h"
#include "content/MatchAuthoring.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

GameObject* Anchor(Scene& s, const char* name, Transform* lane, float y) {
    GameObject* a = s.CreateObject(name, lane);
    a->transform()->setLocalPosition({0, y, 0});
    return a;
}

// sign is -1 for the local side (its end at low y) and +1 for the bot.
Lane* BuildLane(Scene& s, Transform* parent, int index, float sign) {
    GameObject* go = s.CreateObject("Lane_" + std::to_string(index), parent);
    go->transform()->setLocalPosition({FieldLayout::kLaneX[index], 0, FieldLayout::kSurfaceZ});

    GameObject* b = s.CreateObject("Border", go->transform());
    b->transform()->setLocalPosition({0, sign * FieldLayout::kStartM, 0});
    auto* border = b->AddComponent<Border>();

    auto* lane = go->AddComponent<Lane>();
    lane->laneId = index;
    lane->border = border;
    lane->startPos_S = Anchor(s, "StartPos_S", go->transform(), sign * FieldLayout::kStartS);
    lane->startPos_M = Anchor(s, "StartPos_M", go->transform(), sign * FieldLayout::kStartM);
    lane->startPos_L = Anchor(s, "StartPos_L", go->transform(), sign * FieldLayout::kStartL);
    return lane;
}

void BuildPlatformGroup(Scene& s, Transform* parent, int index) {
    GameObject* group = s.CreateObject("CubeLane_" + std::to_string(index), parent);
    group->transform()->setLocalPosition({FieldLayout::kLaneX[index], 0, FieldLayout::kSurfaceZ});
    auto* pieces = group->AddComponent<CubeToLane>();
    GameObject* platform = s.CreateObject("Platform", group->transform());
    platform->transform()->setLocalPosition({0, FieldLayout::kPlatformY, 0});
    GameObject* bridge = s.CreateObject("Connection", group->transform());
    bridge->transform()->setLocalPosition({0, FieldLayout::kPlatformY + 0.9f, 0});
    pieces->allPlatforms.push_back(platform);
    pieces->allConnections.push_back(bridge);
}

Template Side(const MatchAuthoring& m, bool local) {
    std::vector<uint8_t> sequence = local ? m.playerSequence : m.botSequence;
    return Template{local ? "PlayerTemplate" : "BOTTemplate", [sequence, local](Scene& s) {
        GameObject* root = s.CreateObject("Player");
        auto* player = root->AddComponent<Player>();
        player->IsLocalPlayer = local;
        player->troopSequenceShort = sequence;
        // Lanes sit alone under one parent: a lane's index among its siblings names
        // its platform group.
        GameObject* lanes = s.CreateObject("Lanes", root->transform());
        const float sign = local ? -1.0f : 1.0f;
        for (int i = 0; i < FieldLayout::kLanes; ++i)
            player->allLanes.push_back(BuildLane(s, lanes->transform(), i, sign));
        if (local) {
            GameObject* platforms = s.CreateObject("Platforms", root->transform());
            for (int i = 0; i < FieldLayout::kLanes; ++i) BuildPlatformGroup(s, platforms->transform(), i);
        }
        return root;
    }};
}

}  // namespace

Template SideTemplates::Local(const MatchAuthoring& m) { return Side(m, true); }
Template SideTemplates::Bot(const MatchAuthoring& m) { return Side(m, false); }

}  // namespace tp
