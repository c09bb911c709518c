/*
 * Makes the two templates from which a match creates its sides, each a Player object with its
 * lanes below it. The authored sequence and the materials are captured when a template is made,
 * and the objects come into being only when it runs on a scene. A single sign, -1 for the local
 * side and +1 for the bot, mirrors every lane about y 0, so both sides share the same building
 * code. Lanes and platform groups are tied together only by their index, so both loops must count
 * in the same order.
 */
#include "content/SideTemplates.h"

#include <string>

#include "battlefield/Border.h"
#include "battlefield/CubeToLane.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/FieldLayout.h"
#include "content/Look.h"
#include "content/MatchAuthoring.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

// The anchor is an empty object under the lane, so its y is measured from the lane's origin and it
// follows the lane if that moves.
GameObject* Anchor(Scene& s, const char* name, Transform* lane, float y) {
    GameObject* a = s.CreateObject(name, lane);
    a->transform()->setLocalPosition({0, y, 0});
    return a;
}

// sign is -1 for the local side (its end at low y) and +1 for the bot.
Lane* BuildLane(Scene& s, Transform* parent, int index, float sign) {
    // The index is the authored order, not the order seen from the left: index 1 is the right lane
    // and gets laneId 2, index 2 the centre lane with laneId 1.
    GameObject* go = s.CreateObject("Lane_" + std::to_string(index), parent);
    go->transform()->setLocalPosition({FieldLayout::kLaneX[index], 0, FieldLayout::kSurfaceZ});

    // The lane's own trigger covers its side's half; it is off until the lane is enabled.
    // Nothing listens for what enters it, so it makes no contacts: every troop on the
    // half would otherwise hold one that the physics tests again at every step.
    auto* area = go->AddComponent<BoxCollider2D>();
    area->setIsTrigger(true);
    area->setCollisionMask(0);
    area->setSize({FieldLayout::kLaneWidth, FieldLayout::kStartL});
    // A box is centred on its offset, so half the length moves it to one side of y 0: with sign -1
    // it spans -kStartL to 0, with +1 it spans 0 to kStartL.
    area->setOffset({0, sign * FieldLayout::kStartL * 0.5f});
    area->setEnabled(false);

    // The border zone at the start line: a troop standing there blocks the next one.
    GameObject* b = s.CreateObject("Border", go->transform());
    b->transform()->setLocalPosition({0, sign * FieldLayout::kStartM, 0});
    auto* zone = b->AddComponent<BoxCollider2D>();
    zone->setIsTrigger(true);
    // The zone reaches 0.5 either side of kStartM and is a fifth narrower than the lane, leaving a
    // tenth of the width free at each edge.
    zone->setSize({FieldLayout::kLaneWidth * 0.8f, 1.0f});
    auto* border = b->AddComponent<Border>();

    // Both overlays cover the same half as the trigger above and lie 0.04 off the lane's surface
    // along z, so they do not share its plane.
    auto sprite = [&](const char* name, Color c) {
        GameObject* o = s.CreateObject(name, go->transform());
        o->transform()->setLocalPosition({0, sign * FieldLayout::kStartL * 0.5f, -0.04f});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->size = {FieldLayout::kLaneWidth, FieldLayout::kStartL};
        sr->shape = SpriteShape::RoundedRect;
        sr->color = c;
        sr->sortingOrder = -5;
        return sr;
    };
    Color highlight = Color::white();
    // Both overlays begin fully transparent; only the alpha has to change for them to show, since
    // their colours are already set.
    highlight.a = 0;
    Color warning = Color::Hex(Look::kWarning);
    warning.a = 0;

    auto* lane = go->AddComponent<Lane>();
    lane->laneId = FieldLayout::kLaneId[index];
    lane->_collider2D = area;
    lane->border = border;
    lane->laneHighlightSR = sprite("LaneHighlight", highlight);
    lane->warningHighlight = sprite("Warning", warning);
    lane->startPos_S = Anchor(s, "StartPos_S", go->transform(), sign * FieldLayout::kStartS);
    lane->startPos_M = Anchor(s, "StartPos_M", go->transform(), sign * FieldLayout::kStartM);
    lane->startPos_L = Anchor(s, "StartPos_L", go->transform(), sign * FieldLayout::kStartL);
    return lane;
}

// The group repeats its lane's x and surface height instead of being the lane's child, which keeps
// other objects out from among the lanes' siblings.
void BuildPlatformGroup(Scene& s, Transform* parent, int index, const SideLook& look) {
    GameObject* group = s.CreateObject("CubeLane_" + std::to_string(index), parent);
    group->transform()->setLocalPosition({FieldLayout::kLaneX[index], 0, FieldLayout::kSurfaceZ});
    auto* pieces = group->AddComponent<CubeToLane>();
    GameObject* platform = s.CreateObject("Platform", group->transform());
    platform->transform()->setLocalPosition({0, FieldLayout::kPlatformY, 0});
    platform->AddComponent<MeshRenderer>(Look::Platform(), std::vector<MaterialPtr>{look.platform})->sortingOrder = -8;
    GameObject* bridge = s.CreateObject("Connection", group->transform());
    bridge->transform()->setLocalPosition({0, FieldLayout::kBridgeY, 0});
    bridge->AddComponent<MeshRenderer>(Look::Bridge(), std::vector<MaterialPtr>{look.bridge})->sortingOrder = -11;
    pieces->allPlatforms.push_back(platform);
    pieces->allConnections.push_back(bridge);
}

Template Side(const MatchAuthoring& m, bool local, const SideLook& look) {
    std::vector<uint8_t> sequence = local ? m.playerSequence : m.botSequence;
    // The lambda captures copies and never `m`, because the template may run after the authoring
    // object is gone.
    return Template{local ? "PlayerTemplate" : "BOTTemplate", [sequence, local, look](Scene& s) {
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
            for (int i = 0; i < FieldLayout::kLanes; ++i) BuildPlatformGroup(s, platforms->transform(), i, look);
        }
        return root;
    }};
}

}  // namespace

Template SideTemplates::Local(const MatchAuthoring& m, const SideLook& look) { return Side(m, true, look); }
Template SideTemplates::Bot(const MatchAuthoring& m, const SideLook& look) { return Side(m, false, look); }

}  // namespace tp
