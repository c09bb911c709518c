// Deployments through a lane's tap sequence: where the troop appears, its name and
// id, the bot's real-time spacing and border gate, and the end of the match.
#include <gtest/gtest.h>

#include "battlefield/Border.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "platform/runtime/Log.h"
#include "tests/fixtures/MatchWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// Shared fixture: three lanes a side (two medium, one large), so LocalLane and BotLane take
// indices 0 to 2, in allLanes order rather than by lane id.
struct TapWorld : test::MatchWorld {
    TapWorld() {
        SetRows({test::Row(99, 0, 2, 1)});
        Load(4);
        // Sequences appear about 0.1 s after the sides register and lanes pair 0.3 s later, so 0.5
        // s covers both; a shorter wait could start a tap on a half-built side.
        Seconds(0.5);  // sequences built, lanes paired
    }
    Lane* LocalLane(int i) { return gm().localPlayer->allLanes[size_t(i)]; }
    Lane* BotLane(int i) { return gm().remotePlayer->allLanes[size_t(i)]; }
};

TEST(LaneTap, TroopAppearsAtTheStartNamedBySideIndexAndSize) {
    TapWorld w;
    Lane* local = w.LocalLane(1);
    Lane* bot = w.BotLane(1);
    // Index 12 would yield Small from the cycle, but the taps ask for Medium, so the last digit of
    // the name shows the requested size, not the sequence's.
    w.gm().localPlayer->currentTroopSelectionIndex = 12;
    w.gm().remotePlayer->currentTroopSelectionIndex = 12;
    w.gm().lastAIDeploymentTime = -10;  // no spacing to wait for

    LogCapture log;
    local->StartCoroutine(local->Tap(TroopType::Medium, 0, false));
    bot->StartCoroutine(bot->Tap(TroopType::Medium, 3, true));
    ASSERT_TRUE(w.Until([&] { return !bot->allAddedTroops.empty(); }, 30));
    ASSERT_EQ(local->allAddedTroops.size(), 1u);

    Troop* mine = local->allAddedTroops[0];
    // The name is side, selection index, then size: 1, 12, 1 gives "1121". The bot's side digit is
    // 0, so its name "0121" becomes the id 121.
    EXPECT_EQ(mine->gameObject()->name(), "1121");
    EXPECT_EQ(mine->troopId, 1121);
    EXPECT_EQ(mine->player, w.gm().localPlayer);
    EXPECT_EQ(mine->myLane, local);
    EXPECT_EQ(mine->TroopType(), TroopType::Medium);
    const Vec3 ls = local->GetStartPos();
    // A local troop starts 1.05 below its lane's start position, while the bot's stands exactly on
    // it.
    EXPECT_EQ(mine->transform()->position(), (Vec3{ls.x, ls.y - 1.05f, ls.z}));

    Troop* theirs = bot->allAddedTroops[0];
    EXPECT_EQ(theirs->gameObject()->name(), "0121");
    EXPECT_EQ(theirs->troopId, 121);
    EXPECT_EQ(theirs->myAILevel, 3);
    EXPECT_TRUE(theirs->isCriticalAI);
    EXPECT_EQ(theirs->transform()->position(), bot->GetStartPos());

    EXPECT_EQ(w.gm().localPlayer->CurretTroopSelectionIndex(), 13);
    // From level index 2 on the sequence cycles Small, Medium, Large: position 13 is Medium.
    EXPECT_EQ(w.gm().localPlayer->CurrentTroopType(), TroopType::Medium);
    // Both counts cover the two taps together: one request a side, and each side's index moving
    // from 12 to 13.
    EXPECT_EQ(log.count("tap request..."), 2);
    EXPECT_EQ(log.count("CurrentTroopSelectionIndex: 13"), 2);
}

// The spacing runs from the last deployment's stamp, not from the tap. With 0.4 s already gone,
// about 0.6 s remains; a wait counted from the tap would end near 1.4 s and exceed the upper bound
// of about 1.14 s.
TEST(LaneTap, BotWaitsOneRealSecondAfterAnyDeployment) {
    TapWorld w;
    Lane* bot = w.BotLane(0);
    w.gm().lastAIDeploymentTime = Time::realtimeSinceStartup();
    const double stamp = Time::realtimeAsDouble();
    w.Seconds(0.4);
    bot->StartCoroutine(bot->Tap(TroopType::Small, 0, false));
    ASSERT_TRUE(w.Until([&] { return !bot->allAddedTroops.empty(); }, 120));
    const double waited = Time::realtimeAsDouble() - stamp;
    EXPECT_GE(waited, 1.0 - 1e-4);
    EXPECT_LE(waited, 1.1 + 2.5 / 60);
    // The stamp follows one frame after the troop, for the next deployment of either side.
    w.Frames(1);
    EXPECT_NEAR(w.gm().lastAIDeploymentTime, Time::realtimeSinceStartup(), 1e-3);
}

TEST(LaneTap, BotWaitsForItsBorderZoneTheLocalSideDoesNot) {
    TapWorld w;
    // An old stamp rules out the one-second spacing, so only the border can hold the bot back.
    w.gm().lastAIDeploymentTime = -10;
    Lane* bot = w.BotLane(0);
    Lane* local = w.LocalLane(0);
    bot->border->canDeploy = false;
    local->border->canDeploy = false;
    EXPECT_FALSE(bot->CanDeploy());
    EXPECT_TRUE(local->CanDeploy());
    bot->StartCoroutine(bot->Tap(TroopType::Small, 0, false));
    local->StartCoroutine(local->Tap(TroopType::Small, 0, false));
    w.Seconds(2);
    EXPECT_TRUE(bot->allAddedTroops.empty());
    EXPECT_EQ(local->allAddedTroops.size(), 1u);
    // A waiting tap deploys once the zone clears, even after the match has ended.
    w.gm().SetGameState(GameState::GAME_OVER);
    // Game over was set while the tap was already waiting, and the troop still appears, so the end
    // of the match bars only taps that begin after it.
    bot->border->canDeploy = true;
    w.Frames(1);
    EXPECT_EQ(bot->allAddedTroops.size(), 1u);
}

TEST(LaneTap, NoDeploymentStartsAfterGameOver) {
    TapWorld w;
    w.gm().lastAIDeploymentTime = -10;
    w.gm().SetGameState(GameState::GAME_OVER);
    for (Lane* lane : {w.BotLane(0), w.LocalLane(0)}) lane->StartCoroutine(lane->Tap(TroopType::Small, 0, false));
    // This outlasts the one-second spacing, so a tap that was merely delayed would show up here.
    w.Seconds(1.5);
    EXPECT_TRUE(w.BotLane(0)->allAddedTroops.empty());
    EXPECT_TRUE(w.LocalLane(0)->allAddedTroops.empty());
}

TEST(LaneTap, BotBorderFollowsItsStartLineLocalBorderStays) {
    TapWorld w;
    Lane* bot = w.BotLane(0);
    Lane* local = w.LocalLane(0);
    const Vec3 localBorder = local->border->transform()->position();
    // The unknown size "X" falls back to the large anchor, yet GetSML still returns "X" as given.
    const struct { const char* size; GameObject* Lane::*anchor; } cases[] = {
        {"M", &Lane::startPos_M}, {"S", &Lane::startPos_S}, {"L", &Lane::startPos_L}, {"X", &Lane::startPos_L}};
    for (auto c : cases) {
        bot->DecideStartPos(c.size);
        local->DecideStartPos(c.size);
        EXPECT_EQ(bot->GetSML(), c.size);
        EXPECT_EQ(bot->GetStartPos(), (bot->*c.anchor)->transform()->position()) << c.size;
        // Only the height is compared, as the border follows the start line along y.
        EXPECT_EQ(bot->border->transform()->position().y, bot->GetStartPos().y);
        EXPECT_EQ(local->border->transform()->position(), localBorder);
    }
}

}  // namespace
}  // namespace tp
