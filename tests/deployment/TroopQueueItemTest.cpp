// The bot's lane choice and the streak bonus, on a small hand-built field.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battlefield/Border.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "core/GameConst.h"
#include "match/GameManager.h"
#include "deployment/TroopQueueItem.h"
#include "platform/runtime/Scene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// Three lane pairs at x -2.4, 2.4 and 0 (the authored order), the bot's slot up at
// its end of the field. Nothing is stepped: BOTLane only reads the field.
class LaneField {
public:
    // Indexed by lane number, so lane 2 is the middle one. Both sides are built from this array,
    // so equal indices face each other.
    static constexpr float kLaneX[3] = {-2.4f, 2.4f, 0.0f};

    LaneField() {
        gm_ = scene_.CreateObject("GameManager")->AddComponent<GameManager>();
        bot_ = Side(false);
        local_ = Side(true);
        gm_->playerDict[0] = bot_;
        gm_->playerDict[1] = local_;
        GameObject* go = scene_.CreateObject("TroopQueueItem_0");
        // At x 0 the slot is equally far from lanes 0 and 1, which lets troops at the same y in
        // those lanes form a true tie.
        go->transform()->setPosition({0, 6.9f, -1.6f});
        slot_ = go->AddComponent<TroopQueueItem>();
    }

    // Troops are appended, so the first one added to a lane is its leading troop and the order of
    // calls matters.
    void AddLocalTroop(int lane, float y, float dx = 0) {
        GameObject* go = scene_.CreateObject("troop");
        go->transform()->setPosition({kLaneX[lane] + dx, y, -1.5f});
        auto* t = go->AddComponent<Troop>();
        t->player = local_;
        local_->allLanes[size_t(lane)]->allAddedTroops.push_back(t);
    }
    void Block(int botLane) { bot_->allLanes[size_t(botLane)]->border->canDeploy = false; }
    /// Index of the chosen bot lane, -1 for none.
    int Choice() const {
        // Lanes are matched by pointer, so a null result matches none of them and comes out as -1.
        Lane* l = slot_->BOTLane();
        for (size_t i = 0; i < bot_->allLanes.size(); ++i)
            if (bot_->allLanes[i] == l) return int(i);
        return -1;
    }

private:
    // Builds one side with its three lanes, each with its own border, since Block switches
    // deployment off through that border.
    Player* Side(bool local) {
        auto* p = scene_.CreateObject("side")->AddComponent<Player>();
        p->IsLocalPlayer = local;
        for (float x : kLaneX) {
            GameObject* go = scene_.CreateObject("Lane", p->transform());
            go->transform()->setPosition({x, 0, -1.5f});
            auto* lane = go->AddComponent<Lane>();
            lane->border = scene_.CreateObject("Border", go->transform())->AddComponent<Border>();
            lane->player = p;
            p->allLanes.push_back(lane);
        }
        return p;
    }

    // The pointers below refer to objects created in this scene and are not deleted here.
    Scene scene_;
    GameManager* gm_ = nullptr;
    Player* bot_ = nullptr;
    Player* local_ = nullptr;
    TroopQueueItem* slot_ = nullptr;
};

struct Troopy {
    int lane;
    float y;
    float dx = 0;
};
// Troops are listed in the order they are added, and blocked holds bot lane indices. An expected
// value of -1 means no lane is chosen.
struct LaneCase {
    const char* what;
    std::vector<Troopy> troops;
    std::set<int> blocked;
    int expected;
};

TEST(BotLaneChoice, FacesTheNearestLeadingLocalTroopItMayDeployAgainst) {
    // The limit is strict: at -3.5 lane 1 is ignored and the choice falls back to lane 0, while
    // -3.49 picks lane 1. In the first-troop case, lane 1 is led by a troop at -4, so the one at 4
    // behind it does not count and lane 0 wins with -1.
    const LaneCase cases[] = {
        {"no local troop: the first lane that can deploy", {}, {}, 0},
        {"no local troop, lane 0 blocked", {}, {0}, 1},
        {"the nearest leading troop wins", {{0, -1}, {1, 2}}, {}, 1},
        {"a leading troop at exactly -3.5 is not chosen by distance", {{1, -3.5f}}, {}, 0},
        {"just above the limit it is", {{1, -3.49f}}, {}, 1},
        {"only the first troop of a lane counts", {{0, -1}, {1, -4}, {1, 4}}, {}, 0},
        {"ties keep the earlier lane", {{0, 1}, {1, 1}}, {}, 0},
        {"a lane that cannot deploy is passed over", {{0, -1}, {1, 2}}, {1}, 0},
        {"every lane blocked: none", {{0, -1}, {1, 2}}, {0, 1, 2}, -1},
    };
    for (const LaneCase& c : cases) {
        // A new field for each case keeps troops and blocked borders from carrying over.
        LaneField field;
        for (const Troopy& t : c.troops) field.AddLocalTroop(t.lane, t.y, t.dx);
        for (int b : c.blocked) field.Block(b);
        EXPECT_EQ(field.Choice(), c.expected) << c.what;
    }
}

TEST(BotCriticalBonus, FollowsTheWinningStreak) {
    SettingsStore store;
    // The streak goes into a local store, so the previous one must be put back before this one
    // goes out of scope. The checks are EXPECTs, which let the test run on to that line even when
    // one fails.
    SettingsStore* previous = SettingsStore::SetCurrent(&store);
    // The values sit on both sides of each step: 3 gives 250 but 2 only 15, 1 down to -1 give
    // nothing, and -2 starts the penalty of -10. The values 7 and -6 show that longer streaks add
    // no more.
    const std::pair<int, float> cases[] = {{7, 250}, {3, 250}, {2, 15}, {1, 0}, {0, 0}, {-1, 0}, {-2, -10}, {-6, -10}};
    for (auto [streak, bonus] : cases) {
        PlayerPrefs::SetInt(GameConst::PREFS_WINNING_STREAK, streak);
        EXPECT_EQ(TroopQueueItem::GetCritical(), bonus) << "streak " << streak;
    }
    // A missing key is a separate case from the stored 0 above.
    PlayerPrefs::DeleteKey(GameConst::PREFS_WINNING_STREAK);
    EXPECT_EQ(TroopQueueItem::GetCritical(), 0) << "fresh install";
    SettingsStore::SetCurrent(previous);
}

}  // namespace
}  // namespace tp
