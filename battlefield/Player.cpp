/*
 * Sets up one side of the match and deploys its troops. StartSequence prunes allLanes to the lanes
 * the level uses, fills the lanes map, gives out widths and, for the bot, lays out the scenery;
 * the delayed CreateTroopSequence then fixes the order of troop sizes and enables the lanes. After
 * that, a lane's tap reaches CreateTroopRPC, which spawns the troop and moves
 * currentTroopSelectionIndex along the sequence.
 */
#include "battlefield/Player.h"

#include <algorithm>
#include <string>

#include "battlefield/Lane.h"
#include "battlefield/TerrainBackground.h"
#include "core/BySize.h"
#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "match/MatchPorts.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Ports.h"
#include "troops/Troop.h"

namespace tp {

void Player::Awake() {
    gameObject()->setName("Player_" + std::to_string(Id()));
    // Invoke finds the method by this name, so the string must match the one used in
    // StartSequence.
    RegisterMethod("CreateTroopSequence", [this] { CreateTroopSequence(); });
}

void Player::Start() { StartCoroutine(StartSequence()); }

Task Player::StartSequence() {
    GameManager* gm = GameManager::_instance;
    std::vector<Lane*> retired;
    if (IsLocalPlayer) Port<LaneGridPort>().SetGridLanes(&allLanes);

    auto retire = [&](Lane* lane) {
        retired.push_back(lane);
        if (IsLocalPlayer)
            lane->DisableMe();
        else
            lane->gameObject()->SetActive(false);
    };
    // With a count of 2 and three authored lanes, indexes 0 and 1 stay and 2 is retired. A missing
    // manager counts as 0 and takes the one-lane branch.
    const int laneCount = gm ? gm->LaneCount : 0;
    if (laneCount > 1) {
        for (size_t a = 0; a < allLanes.size(); ++a) {
            if (int(a) < laneCount)
                allLanes[a]->gameObject()->SetActive(true);
            else
                retire(allLanes[a]);
        }
    } else if (allLanes.size() >= 3) {
        // One lane plays on the third authored lane; lanes past it stay as authored.
        allLanes[2]->gameObject()->SetActive(true);
        for (int i = 0; i < 2; ++i) {
            allLanes[size_t(i)]->gameObject()->SetActive(false);
            retire(allLanes[size_t(i)]);
        }
    } else {
        Log::Error("Player: a one-lane level needs three authored lanes");
    }
    // Pruned only after the loops, which index allLanes while retiring. The rest closes up, so a
    // lone lane moves from index 2 to 0.
    std::erase_if(allLanes, [&](Lane* l) { return std::find(retired.begin(), retired.end(), l) != retired.end(); });

    GameManager::RegisterPlayer(this);
    // EnableLanes walks the lanes map, which is filled just below; without the delay it would find
    // the map empty and enable nothing.
    Invoke("CreateTroopSequence", 0.1f);

    for (Lane* lane : allLanes) {
        lane->SetPlayer(this);
        if (!lanes.emplace(lane->LaneId(), lane).second)
            Log::Error("Player: two active lanes share laneId " + std::to_string(lane->LaneId()));
    }

    const Levels* row = LevelManager_Game::Instance ? LevelManager_Game::Instance->GetLevelData() : nullptr;
    // Each call returns a fresh countdown, so the scenery pass below hands out the same sizes as
    // the lane pass. Counts of S 1, M 2, L 0 give S, M, M, then null, which leaves a further
    // lane's start position alone.
    auto widths = [row]() {
        struct Countdown {
            int s, m, l;
            const char* Next() {
                if (s > 0) { --s; return "S"; }
                if (m > 0) { --m; return "M"; }
                if (l > 0) { --l; return "L"; }
                return nullptr;
            }
        };
        return row ? Countdown{row->lane_S, row->lane_M, row->lane_L} : Countdown{0, 0, 0};
    };
    {
        auto countdown = widths();
        for (Lane* lane : allLanes)
            if (const char* size = countdown.Next()) lane->DecideStartPos(size);
    }

    const bool bothRegistered = gm && gm->players.size() == 2;
    if (bothRegistered && !IsLocalPlayer && row) {
        auto countdown = widths();
        TerrainBackground* scenery = scene()->FindObjectOfType<TerrainBackground>();
        const int botLanes = int(allLanes.size());
        for (int k = 0; k < botLanes; ++k) {
            const char* size = countdown.Next();
            if (!size) break;
            // A lone lane passes 2, the index of the authored lane it plays on, while k is its
            // index in the pruned list, 0.
            if (scenery) scenery->HandleLaneModels(size, botLanes == 1 ? 2 : k, k);
        }
        Port<LaneGridPort>().Setup(row->numberOfLanes());
        if (scenery) scenery->PlaceObstacle(row->Obstacle_M, row->Obstacle_L);
    }
    if (bothRegistered && LevelManager_Game::GetCurrentLevel() == 0) {
        co_await EndOfFrame{};
        Port<MatchScreenPort>().AutoPlay();
    }
}

void Player::SetHealth(int value) {
    health = std::clamp(value, 0, 100);
    OnHealthChanged.Raise(this, health);
}

void Player::ApplyDamage(int damage) {
    // Widened so that extreme damage values cannot overflow before the clamp.
    const long long next = static_cast<long long>(health) - damage;
    // Brings the value into int range for the cast and leaves the final clamp to SetHealth: health
    // 30 minus damage 50 is -20, then -1 here, then 0 there.
    SetHealth(int(std::clamp<long long>(next, -1, 101)));
}

void Player::SetCurretTroopSelectionIndex(int value) {
    currentTroopSelectionIndex = value;
    Log::Debug("CurrentTroopSelectionIndex: " + std::to_string(value));
    OnCurrentTroopSelectionIndexChanged.Raise(this, value);
}

void Player::SetCurrentTroopType(tp::TroopType value) {
    currentTroopType = value;
    OnCurrentTroopTypeChanged.Raise(this, value);
}

void Player::CreateTroopRequest(int laneId, Lane* lane, tp::TroopType tt, int myAILevel, bool isCriticalAI) {
    CreateTroopRPC(laneId, lane, tt, myAILevel, isCriticalAI);
}

Troop* Player::CreateTroopRPC(int laneId, Lane* lane, tp::TroopType tt, int myAILevel, bool isCriticalAI) {
    // The lane found by laneId supplies the start position and lists the troop; the lane argument
    // only becomes the troop's myLane.
    auto it = lanes.find(laneId);
    if (it == lanes.end()) {
        Log::Error("Player: no active lane with laneId " + std::to_string(laneId));
        return nullptr;
    }
    Lane* home = it->second;
    const Template& tmpl = GameManager::GetTroopTemplate(tt);
    if (!tmpl.valid()) {
        Log::Error(std::string("Player: no troop template for ") + TroopTypeName(tt));
        return nullptr;
    }
    GameObject* go = scene()->Instantiate(tmpl, home->GetStartPos(), {0, 0, 0});
    Troop* troop = go->GetComponent<Troop>();
    if (!troop) {
        Log::Error(std::string("Player: troop template without a troop: ") + TroopTypeName(tt));
        return nullptr;
    }
    troop->myAILevel = myAILevel;
    troop->isCriticalAI = isCriticalAI;
    if (IsLocalPlayer) go->transform()->Translate({0, -1.05f, 0});
    troop->myLane = lane;
    // Built before SetNextTroop moves the index, so the name carries this troop's own: side 1,
    // index 4, type 2 gives 142.
    const std::string name =
        std::to_string(Id()) + std::to_string(currentTroopSelectionIndex) + std::to_string(int(tt));
    go->setName(name);
    // The bot's leading 0 disappears here: "0121" is troop 121.
    troop->SetupTroop(this, std::stoi(name));
    SetNextTroop();
    home->allAddedTroops.push_back(troop);
    return troop;
}

// The index advances even when the sequence is empty, but the type then stays. Otherwise the
// sequence repeats: with 10 entries, index 10 reads entry 0 again.
void Player::SetNextTroop() {
    SetCurretTroopSelectionIndex(currentTroopSelectionIndex + 1);
    if (troopSequence.empty()) return;
    SetCurrentTroopType(troopSequence[size_t(currentTroopSelectionIndex) % troopSequence.size()]);
}

std::vector<uint8_t> Player::BuildSizeBag() const {
    const GameManager* gm = GameManager::_instance;
    BySize<float> f;
    if (gm) {
        if (IsLocalPlayer) f = {gm->Tier1_Freq_Player, gm->Tier2_Freq_Player, gm->Tier3_Freq_Player};
        else f = {gm->Tier1_Freq_BOT, gm->Tier2_Freq_BOT, gm->Tier3_Freq_BOT};
    }
    // A weight of 25 gives 2.5, which c = 0, 1 and 2 stay below, so it adds three entries. A bag
    // under ten entries is filled up with code 0, so a draw has something to take.
    std::vector<uint8_t> bag;
    // Content checking keeps weights at 1000 or less; the cap of 100 entries per size
    // keeps a weight that slipped past it from sizing the bag by itself.
    for (TroopType size : TunedSizes())
        for (int c = 0; c < 100 && f[size] / 10.0f > float(c); ++c) bag.push_back(uint8_t(size));
    while (bag.size() < 10) bag.push_back(0);
    return bag;
}

void Player::CreateTroopSequence() {
    const GameManager* gm = GameManager::_instance;
    const int level = LevelManager_Game::GetCurrentLevel();
    std::vector<uint8_t> bag = BuildSizeBag();
    const size_t n = std::min(troopSequenceShort.size(), size_t(kMaxSequence));
    for (size_t i = 0; i < n; ++i) {
        // The local side, and both sides above level 0, get a fixed pattern. Only the bot on level
        // 0 draws at random, and with SpecifyOrder set the codes already stored are kept.
        if (level > 0 || IsLocalPlayer) {
            // The first two levels alternate Small and Medium; then every size in turn.
            troopSequenceShort[i] = uint8_t(level < 2 ? i % 2 : i % size_t(kTunedSizes));
        } else if (!(gm && gm->SpecifyOrder)) {
            // Drawn entries leave the bag, so each full pass keeps the weights' proportions; an
            // emptied bag is rebuilt for the next pass.
            if (bag.empty()) bag = BuildSizeBag();
            const int r = Random::Range(0, int(bag.size()));
            troopSequenceShort[i] = bag[size_t(r)];
            bag.erase(bag.begin() + r);
        }
        troopSequence[i] = TroopType(troopSequenceShort[i]);
    }
    TroopSequenceRPC(troopSequenceShort);
}

void Player::TroopSequenceRPC(const std::vector<uint8_t>& codes) {
    // Rebuilt in full from the codes before listeners are told, and the lanes are enabled last,
    // once the sequence is in place.
    troopSequence.assign(codes.size(), TroopType::Small);
    for (size_t i = 0; i < codes.size(); ++i) troopSequence[i] = TroopType(codes[i]);
    OnTroopSequenceCreated.Raise(this);
    EnableLanes();
}

void Player::EnableLanes() {
    for (auto& [id, lane] : lanes) lane->EnableLane();
}

}  // namespace tp
