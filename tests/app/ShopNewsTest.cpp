// The shop as a player meets it in the whole game: the NEW badge only for a set
// unlocked and not yet seen, locked tiles that say how many wins they still need, and
// the player's queue row dressed at once in the set chosen there.
#include <gtest/gtest.h>

#include "app/GameHooks.h"
#include "app/PlayRun.h"
#include "deployment/TroopQueueItem.h"
#include "deployment/TroopQueueUI.h"
#include "deployment/TroopShow.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "frontend/RewardObject.h"
#include "frontend/ShopNews.h"
#include "match/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

using A = AccessoriesType;

TEST(ShopNewsTest, WinsNeededCountTheSetsAheadThenTheSetsOwnFifths) {
    RewardInfo info;
    info.allRewards = {{A::Default, 1, true, true}, {A::Pirate, 0.4f, false, false}, {A::Police, 0, false, false},
                       {A::Gentle, 1, true, false}, {A::Fire, 0.8f, false, false}, {A::Glad, 0.2f + 0.2f + 0.2f + 0.2f, false, false}};
    EXPECT_EQ(ShopNews::WinsNeeded(info), (std::vector<int>{0, 3, 8, 0, 9, 10}));
}

TEST(ShopNewsTest, OnlyAnUnlockedSetNotYetSeenIsNews) {
    RewardInfo info;
    info.allRewards = {{A::Default, 1, true, true}, {A::Pirate, 0.6f, false, false}};
    EXPECT_FALSE(ShopNews::HasUnseen(info, {})) << "a fresh install owns only Default";
    info.allRewards[1] = {A::Pirate, 1, true, false};
    EXPECT_TRUE(ShopNews::HasUnseen(info, {}));
    EXPECT_FALSE(ShopNews::HasUnseen(info, {A::Police, A::Pirate}));
}

struct ShopInTheGame : ::testing::Test {
    testing_support::PublisherTestDir dir;
    std::unique_ptr<PlayRun> run;

    void Start(int level) {
        Options o;
        o.headless = true;
        o.seed = 5;
        o.seedGiven = true;
        o.dataDir = dir.path();
        o.frames = 1000000;
        o.level = level;
        o.lang = "en";
        run = std::make_unique<PlayRun>(o, MakeGameHooks());
        ASSERT_FALSE(run->Configure().has_value());
        Seconds(2);
    }
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) run->Frame(false);
    }
    Scene& scene() { return run->session()->scene(); }
    GameObject* Badge() { return scene().FindObjectOfType<ShopNews>()->badge; }
    void Click(const char* name) {
        GameObject* go = scene().Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Click();
    }
    RewardObject* Tile(A id) {
        for (RewardObject* t : RewardManager::Instance->allRewardObject)
            if (t->ID == id) return t;
        return nullptr;
    }
    std::string HintOf(A id) {
        GameObject* hint = Tile(id)->transform()->Find("Hint")->gameObject();
        return hint->activeSelf() ? hint->GetComponent<Text>()->text : "";
    }
};

TEST_F(ShopInTheGame, TheBadgeShowsOnlyForASetUnlockedAndNotYetSeen) {
    // A fresh install at the third level: everything but Default is locked.
    Start(3);
    EXPECT_FALSE(Badge()->activeInHierarchy());
    // A set comes free (as the reward bar gives it) and the player goes home: NEW.
    RewardManager::Instance->currentRewardInfo.Find(A::Pirate)->Unlocked = true;
    Seconds(0.1f);
    EXPECT_TRUE(Badge()->activeInHierarchy());
    Click("ShopButton");
    Seconds(1);
    Click("HomeButton");
    Seconds(1);
    EXPECT_FALSE(Badge()->activeInHierarchy()) << "seen in the shop";
    // Seen stays seen across the next start.
    run.reset();
    Start(3);
    EXPECT_TRUE(RewardManager::Instance->currentRewardInfo.Find(A::Pirate)->Unlocked);
    EXPECT_FALSE(Badge()->activeInHierarchy());
}

TEST_F(ShopInTheGame, LockedTilesSayHowManyWinsTheyNeedAndAChosenSetDressesTheQueueRow) {
    Start(5);
    RewardInfo& info = RewardManager::Instance->currentRewardInfo;
    info.allRewards.front().Unlocked = true;  // Default
    info.Find(A::Pirate)->Unlocked = true;
    info.Find(A::Baseball)->Progress = 0.8f;
    info.Find(A::Police)->Progress = 0.4f;
    Click("ShopButton");
    Seconds(1);
    EXPECT_EQ(HintOf(A::Pirate), "");
    EXPECT_EQ(HintOf(A::Default), "");
    // In the reward list's order: Baseball, Gentle, (Pirate,) Police.
    EXPECT_EQ(HintOf(A::Baseball), "1 win");
    EXPECT_EQ(HintOf(A::Gentle), "6 wins");
    EXPECT_EQ(HintOf(A::Police), "9 wins");
    Tile(A::Pirate)->OnSelected();
    Click("HomeButton");
    Seconds(1);
    for (TroopQueueUI* row : scene().FindObjectsOfType<TroopQueueUI>()) {
        if (!row->isLocal) continue;
        for (TroopQueueItem* slot : row->troopQueueItems)
            for (GameObject* icon : {slot->S_Icon, slot->M_Icon, slot->L_Icon})
                if (auto* show = icon ? icon->GetComponent<TroopShow>() : nullptr)
                    EXPECT_EQ(show->ShownAccessories(), A::Pirate) << icon->name();
    }
    EXPECT_EQ(GameManager::_instance->AccessoriesSelectedID, A::Pirate);
}

}  // namespace
}  // namespace tp
