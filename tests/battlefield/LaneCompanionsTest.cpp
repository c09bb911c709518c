// The lane's border zone and pavement tiles with real 2D contacts, and the health bar.
#include <gtest/gtest.h>

#include "battlefield/Border.h"
#include "battlefield/Health.h"
#include "battlefield/Lane.h"
#include "battlefield/Pavement.h"
#include "battlefield/Player.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/fixtures/MatchWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

struct FieldWorld : test::MatchWorld {
    FieldWorld() {
        SetRows({test::Row(99, 0, 1, 0)});
        Load(4);
        Seconds(0.5);
        gm().lastAIDeploymentTime = -10;
    }
    Lane* BotLane() { return gm().remotePlayer->allLanes[0]; }
};

TEST(LaneCompanions, TroopInTheBorderZoneHoldsTheBotsNextDeployment) {
    FieldWorld w;
    Lane* lane = w.BotLane();
    Troop* first = w.gm().remotePlayer->CreateTroopRPC(lane->LaneId(), lane, TroopType::Small, 0, false);
    ASSERT_NE(first, nullptr);
    w.Frames(2);
    EXPECT_FALSE(lane->border->canDeploy);
    lane->StartCoroutine(lane->Tap(TroopType::Medium, 0, false));
    w.Seconds(1.5);
    EXPECT_EQ(lane->allAddedTroops.size(), 1u);
    first->gameObject()->SetActive(false);  // it leaves the zone
    w.Frames(3);
    EXPECT_EQ(lane->allAddedTroops.size(), 2u);
}

TEST(LaneCompanions, TileTakesTheColourOfTheSideStandingOnIt) {
    FieldWorld w;
    Lane* lane = w.BotLane();
    Troop* t = w.gm().remotePlayer->CreateTroopRPC(lane->LaneId(), lane, TroopType::Small, 0, false);
    ASSERT_NE(t, nullptr);
    w.Frames(5);  // stays come from the second step in contact
    int bot = 0, local = 0;
    for (Pavement* p : w.scene().FindObjectsOfType<Pavement>()) {
        bot += p->mesh->sharedMaterial() == w.gm().BOTPavementMat;
        local += p->mesh->sharedMaterial() == w.gm().localPlayerPavementMat;
    }
    EXPECT_GE(bot, 1);
    EXPECT_EQ(local, 0);
}

TEST(LaneCompanions, HealthBarMaskFollowsTheHealth) {
    test::MatchWorld w;
    w.Load(2);
    GameObject* bar = w.scene().CreateObject("Bar");
    GameObject* mask = w.scene().CreateObject("Mask", bar->transform());
    auto* h = bar->AddComponent<Health>();
    h->layerMaskTransform = mask->transform();
    h->startScale = {25.25f, 1, 1};
    w.Frames(1);
    EXPECT_EQ(mask->transform()->localScale().x, 25.25f);
    h->TakeDamage(40);
    w.Seconds(0.25);
    EXPECT_NEAR(mask->transform()->localScale().x, 10.1f, 1e-4);
}

// The lane's own flashes: the highlight goes opaque and clear again in 0.1 s each; the
// warning fades in over 0.2 s on a local lane and ends white and transparent, while a
// bot lane shows none.
TEST(LaneCompanions, HighlightAndWarningFlashes) {
    FieldWorld w;
    Lane* local = w.gm().localPlayer->allLanes[0];
    Lane* bot = w.BotLane();
    local->laneHighlightSR->color.a = 0;
    local->HighlightLane();
    w.Seconds(0.1);
    EXPECT_NEAR(local->laneHighlightSR->color.a, 1, 0.02f);
    w.Seconds(0.12);
    EXPECT_NEAR(local->laneHighlightSR->color.a, 0, 1e-4);

    for (Lane* lane : {local, bot}) {
        lane->warningHighlight->color = Color(1, 0, 0, 0);
        lane->ShowWarning();
    }
    w.Seconds(0.1);
    EXPECT_GT(local->warningHighlight->color.a, 0.2f);
    w.Seconds(0.15);
    EXPECT_EQ(local->warningHighlight->color, Color(1, 1, 1, 0));
    EXPECT_EQ(bot->warningHighlight->color, Color(1, 0, 0, 0));
}

}  // namespace
}  // namespace tp
