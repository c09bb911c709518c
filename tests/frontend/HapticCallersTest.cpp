// Every place of the game that asks for a pulse, in the whole scene: with the stored
// haptics setting 0 each one pulses with its kind, with 1 (a fresh install) none does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/ScoreManager.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/render/Animator.h"
#include "tests/fixtures/QueueWorld.h"
#include "troops/Troop.h"

namespace tp {
namespace {

using test::QueueWorld;

// The recorder is swapped in for the global Haptics instance and the previous one put back.
// haptics must stay declared before previous, whose initialiser takes its address; the destructor
// body restores the old instance before the recorder is destroyed.
struct HapticWorld : QueueWorld {
    RecordingHaptics haptics;
    Haptics* previous = Haptics::SetInstance(&haptics);
    ~HapticWorld() { Haptics::SetInstance(previous); }

    // Gives the first charged slot, or null. The steps use the result unchecked, which holds
    // because the loop below waits until all local slots are charged before the first of them
    // runs.
    TroopQueueItem* ChargedLocalSlot() {
        for (TroopQueueItem* slot : Display(true).troopQueueItems)
            if (slot->fillDone) return slot;
        return nullptr;
    }
};

// The bot is kept out of the match and every local slot is charged (a charged local
// slot waits for the player) before each step, so a step's pulses are its own.
TEST(HapticCallers, EachCallerPulsesItsKindOnlyWhileTheSettingIsZero) {
    using P = HapticPulse;
    const std::vector<P> kCoinFlight(6, P::LightImpact);  // one per coin landing
    struct Step {
        std::string caller;
        std::function<void(HapticWorld&)> act;
        std::vector<P> pulses;  // with the setting 0, in order
    };
    // The steps share one world and depend on their order: the drop releases the figure that the
    // pick-up step leaves held.
    const std::vector<Step> steps = {
        {"upgrade bought", [](HapticWorld&) { GameplayUI::_instance->SUpgradeClicked(); }, {P::LightImpact}},
        {"queue slot charged",
         [](HapticWorld& w) {
             TroopQueueItem* slot = w.ChargedLocalSlot();
             slot->RechargeAnimation();
             w.Until([&] { return slot->fillDone; }, 60 * 10);
         },
         {P::LightImpact}},
        {"a troop running into a friend ahead",
         [](HapticWorld& w) {
             Lane& lane = w.LocalLane(0);
             Player& me = *w.gm().localPlayer;
             Troop* front = me.CreateTroopRPC(lane.LaneId(), &lane, TroopType::Large, 0, false);
             front->transform()->setPosition(front->transform()->position() + Vec3{0, 0.9f, 0});
             Troop* rear = me.CreateTroopRPC(lane.LaneId(), &lane, TroopType::Small, 0, false);
             // With the setting 1 no pulse comes, so this wait runs to its limit and its result is
             // ignored.
             w.Until([&] { return !w.haptics.Pulses().empty(); }, 60 * 3);
             // Switched off so that the pair causes no pulses in the steps that follow.
             front->gameObject()->SetActive(false);
             rear->gameObject()->SetActive(false);
         },
         {P::LightImpact}},
        {"two Large troops making a giant",
         [](HapticWorld& w) {
             Lane& lane = w.LocalLane(2);
             Player& me = *w.gm().localPlayer;
             Troop* front = me.CreateTroopRPC(lane.LaneId(), &lane, TroopType::Large, 0, false);
             front->transform()->setPosition(front->transform()->position() + Vec3{0, 0.9f, 0});
             me.CreateTroopRPC(lane.LaneId(), &lane, TroopType::Large, 0, false);
             // The contact pulses LightImpact before the giant's Success, so waiting for just the
             // first pulse would end the step too early.
             w.Until([&] { return w.haptics.Count(HapticPulse::Success) > 0; }, 60 * 3);
             for (Troop* t : lane.allAddedTroops) t->gameObject()->SetActive(false);
         },
         {P::LightImpact, P::Success}},
        {"coin flight",
         [](HapticWorld& w) {
             GameplayUI::_instance->coinAnimator->SetTrigger("Enable");
             w.Seconds(1.5);
         },
         kCoinFlight},
        {"pick-up",
         [](HapticWorld& w) {
             TroopQueueItem* slot = w.ChargedLocalSlot();
             w.Press(QueueWorld::FigureOnScreen(*slot));
             w.DragModelTo(slot->ShownIcon(), w.Grid().platformPositions.at(1));
         },
         {P::LightImpact}},
        {"drop, and the drop animation", [](HapticWorld& w) { w.Release(), w.Seconds(0.3); },
         {P::LightImpact, P::MediumImpact}},
    };
    for (int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        HapticWorld w;
        GameplayUI::setIsHapticOn(setting);
        ScoreManager::SetCurrentScore(10000);
        w.Load(2);
        w.Seconds(1.0);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.caller);
            // The caller text doubles as a key: at this step's turn the match start is awaited,
            // the bot removed and the slots charged, for this step and the ones after it. The
            // upgrade before it runs without that wait. Renaming the step means changing both
            // places.
            if (step.caller == "queue slot charged") {
                w.UntilRunning();
                w.gm().tqui_Bot->SetActive(false);
                ASSERT_TRUE(w.Until([&] {
                    for (TroopQueueItem* slot : w.Display(true).troopQueueItems)
                        if (!slot->fillDone) return false;
                    return true;
                }));
            }
            // Slots that charge during the wait pulse too; clearing here drops those.
            w.haptics.Clear();
            step.act(w);
            EXPECT_EQ(w.haptics.Pulses(), setting == 0 ? step.pulses : std::vector<P>{});
        }
    }
}

}  // namespace
}  // namespace tp
