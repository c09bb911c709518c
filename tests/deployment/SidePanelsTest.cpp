// The sides' panels: each follows only its side's health, shows only while the match
// runs, and the bot's one gives the bot's first slot its next size after every bot
// deployment.
#include "deployment/HealthUI.h"
#include "deployment/PlayerPanelUI.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/fixtures/QueueWorld.h"

namespace tp::test {
namespace {

PlayerPanelUI& PanelOf(QueueWorld& w, PanelType type) {
    for (PlayerPanelUI* p : w.scene().FindObjectsOfType<PlayerPanelUI>())
        if (p->panelType == type) return *p;
    throw std::runtime_error("no panel");
}

// A standalone bar of one side (the match screen shows the panels only), made here.
HealthUI& TankOf(QueueWorld& w, HealthBarType type) {
    RectTransform* rt = RectTransform::Create(w.scene(), type == HealthBarType::Local ? "LocalTank" : "RemoteTank", nullptr);
    auto* bar = rt->gameObject()->AddComponent<Slider>();
    bar->setMaxValue(1);
    Text* number = RectTransform::Create(w.scene(), "Number", rt->transform())->gameObject()->AddComponent<Text>();
    auto* tank = rt->gameObject()->AddComponent<HealthUI>();
    tank->healthBarType = type;
    tank->healthbar = bar;
    tank->text = number;
    return *tank;
}

struct Shown {
    float value;
    std::string text;
};
Shown Of(Slider* bar, Text* text) { return {bar->value(), text->text}; }

TEST(SidePanelsTest, EachFollowsOnlyItsSidesHealthAndShowsOnlyWhileTheMatchRuns) {
    QueueWorld w;
    w.Load(2);
    PlayerPanelUI& local = PanelOf(w, PanelType::Local);
    PlayerPanelUI& remote = PanelOf(w, PanelType::Remote);
    // A standalone bar of each side.
    HealthUI& health = TankOf(w, HealthBarType::Remote);
    HealthUI& mine = TankOf(w, HealthBarType::Local);

    w.Frames(2);
    EXPECT_EQ(local.canvasGroup->alpha, 0);  // the authored look until the match runs
    w.UntilRunning();
    EXPECT_EQ(local.canvasGroup->alpha, 1);
    EXPECT_TRUE(remote.canvasGroup->interactable);

    w.gm().remotePlayer->SetHealth(40);
    EXPECT_EQ(Of(remote.healthbar, remote.healthText).value, 40);
    EXPECT_EQ(Of(remote.healthbar, remote.healthText).text, "40");
    EXPECT_EQ(health.healthbar->value(), 40);
    EXPECT_EQ(health.healthbar->maxValue(), 100);
    EXPECT_EQ(mine.text->text, "");  // the authored look until its side's health changes
    EXPECT_EQ(Of(local.healthbar, local.healthText).text, "100");
    w.gm().localPlayer->SetHealth(70);
    EXPECT_EQ(Of(local.healthbar, local.healthText).text, "70");
    EXPECT_EQ(health.text->text, "40");
    EXPECT_EQ(mine.healthbar->value(), 70);

    // The tutorial freeze raises no state event: the panels stay.
    w.gm().PauseGame();
    EXPECT_EQ(remote.canvasGroup->alpha, 1);
    w.gm().ResumeGame();

    w.gm().remotePlayer->SetHealth(0);
    EXPECT_EQ(Of(remote.healthbar, remote.healthText).text, "0");
    EXPECT_EQ(health.text->text, "0");
    ASSERT_EQ(w.gm().gameState, GameState::GAME_OVER);
    for (PlayerPanelUI* p : {&local, &remote}) {
        EXPECT_EQ(p->canvasGroup->alpha, 0);
        EXPECT_FALSE(p->canvasGroup->interactable);
    }
}

TEST(SidePanelsTest, TheBotsFirstSlotFollowsTheBotsSequenceAndShowsOneModel) {
    QueueWorld w;
    w.Load(2);
    w.UntilRunning();
    Player& bot = *w.gm().remotePlayer;
    TroopQueueItem& first = w.Slot(false, 0);
    const TroopType second = w.Slot(false, 1).myTroop, third = w.Slot(false, 2).myTroop;
    ASSERT_EQ(PanelOf(w, PanelType::Remote).currentTroopQueueItem, &first);
    // A sequence that goes through every size and back down.
    bot.troopSequence = {TroopType::Small, TroopType::Medium, TroopType::Small, TroopType::Large, TroopType::Small,
                         TroopType::Medium};
    for (int n = 1; n <= 5; ++n) {
        bot.CreateTroopRPC(bot.allLanes[0]->LaneId(), bot.allLanes[0], TroopType::Small, 0, false);
        SCOPED_TRACE(n);
        ASSERT_EQ(bot.CurretTroopSelectionIndex(), n);
        EXPECT_EQ(first.myTroop, bot.troopSequence[size_t(n)]);
        int shown = 0;
        for (GameObject* icon : {first.S_Icon, first.M_Icon, first.L_Icon}) shown += icon->activeSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(first.ShownIcon(), first.myTroop == TroopType::Small    ? first.S_Icon
                                     : first.myTroop == TroopType::Medium ? first.M_Icon
                                                                          : first.L_Icon);
    }
    EXPECT_EQ(w.Slot(false, 1).myTroop, second);
    EXPECT_EQ(w.Slot(false, 2).myTroop, third);
}

}  // namespace
}  // namespace tp::test
