// What a deployed troop wears, and the tutorial pause a bot troop calls at the middle.
#include <memory>

#include "content/Strings.h"
#include "platform/publisher/RecordingPublisherSdk.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "frontend/GameplayUI.h"
#include "tests/fixtures/QueueWorld.h"
#include "tests/troops/TroopFixture.h"

namespace tp {
namespace {

/// The sets whose pieces are on.
std::vector<AccessoriesType> SetsOn(const Troop* t) {
    std::vector<AccessoriesType> on;
    // Pieces are visited set by set, so comparing with the last entry is enough to list a set once
    // however many of its pieces are on.
    for (const Troop::Accessories& set : t->allAccessories)
        for (GameObject* piece : set.allObjects)
            if (piece->activeSelf() && (on.empty() || on.back() != set.ID)) on.push_back(set.ID);
    return on;
}

class AccessoryTest : public TroopFixture {
protected:
    RecordingPublisherSdk sdk{RecordingPublisherSdk::Script{}};
    PublisherSdk* previousSdk = PublisherSdk::SetInstance(&sdk);
    ~AccessoryTest() override {
        // The scene belongs to the base fixture and would otherwise outlive sdk; it is torn down
        // first, while the recorder is still installed.
        scene.reset();
        PublisherSdk::SetInstance(previousSdk);
    }
};

TEST_F(AccessoryTest, EachSideWearsExactlyItsSetAndAMissingEntryLeavesTheTroopBare) {
    StartMatch();
    gm->AccessoriesSelectedID = AccessoriesType::Pirate;
    gm->AIRandomAccessories = AccessoriesType::Cowboy;
    Troop* local = Deploy(true, TroopType::Small);
    Troop* bot = Deploy(false, TroopType::Medium);
    Frame();
    EXPECT_EQ(SetsOn(local), std::vector{AccessoriesType::Pirate});
    EXPECT_EQ(SetsOn(bot), std::vector{AccessoriesType::Cowboy});

    // A troop builds the one set it wears; another is built when it is asked for, and
    // putting an earlier one on again takes the pieces already built.
    EXPECT_EQ(local->allAccessories.size(), 1u);
    local->WearAccessories(AccessoriesType::Glad);
    EXPECT_EQ(SetsOn(local), std::vector{AccessoriesType::Glad});
    const std::vector<GameObject*> pirate = local->AccessorySet(AccessoriesType::Pirate)->allObjects;
    local->WearAccessories(AccessoriesType::Pirate);
    EXPECT_EQ(SetsOn(local), std::vector{AccessoriesType::Pirate});
    EXPECT_EQ(local->AccessorySet(AccessoriesType::Pirate)->allObjects, pirate);
    EXPECT_EQ(local->allAccessories.size(), 2u);

    gm->AccessoriesSelectedID = AccessoriesType::None;
    Troop* bare = Deploy(true, TroopType::Large, 1);
    Frame();
    EXPECT_TRUE(SetsOn(bare).empty());
    EXPECT_TRUE(bare->allAccessories.empty());
}

// A set built after the troop has taken its side's colours wears them as the sets
// built before did: the side-coloured pieces take the owner's body material.
TEST_F(AccessoryTest, ASetBuiltLaterWearsTheSideColourToo) {
    StartMatch();
    gm->AccessoriesSelectedID = AccessoriesType::Default;
    gm->AIRandomAccessories = AccessoriesType::Default;
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "bot");
        Troop* t = Deploy(local, TroopType::Medium, local ? 0 : 1);
        Frame();
        t->WearAccessories(AccessoriesType::SuperBowl);  // its helmet is in the side's colour
        const MaterialPtr body = gm->SideMaterials(TroopType::Medium, local).first;
        ASSERT_NE(body, nullptr);
        GameObject* helmet = t->AccessorySet(AccessoriesType::SuperBowl)->allObjects.at(0);
        ASSERT_EQ(helmet->name(), "SuperBowl_Helmet");
        EXPECT_EQ(helmet->GetComponent<MeshRenderer>()->sharedMaterials().at(0), body);
    }
}

TEST_F(AccessoryTest, AHeldBackTroopPutsItsSetOnOnlyWhenAllowed) {
    StartMatch();
    gm->AccessoriesSelectedID = AccessoriesType::Police;
    Troop* t = Deploy(true, TroopType::Small);
    // As the hidden partner of a giant merge is held back before its first frame.
    t->canEnableAccessories = false;
    t->WearAccessories(AccessoriesType::Fire);  // an earlier look, to be replaced
    Run(0.5f);
    EXPECT_EQ(SetsOn(t), std::vector{AccessoriesType::Fire});
    // The troop keeps looking at the flag after its first frame, so setting it late still works;
    // Fire must go off as Police comes on.
    t->canEnableAccessories = true;
    Frame();
    Frame();
    EXPECT_EQ(SetsOn(t), std::vector{AccessoriesType::Police});
}

TEST_F(AccessoryTest, TheImprovedCohortSwapsThePiecesAndTheirDirectChildrenOnly) {
    for (const char* cohort : {"Better_Visual", "Easier_Diff"}) {
        SCOPED_TRACE(cohort);
        RecordingPublisherSdk::Script script;
        script.cohort = cohort;
        RecordingPublisherSdk cohortSdk{script};
        PublisherSdk::SetInstance(&cohortSdk);
        StartMatch();
        Troop* t = Deploy(true, TroopType::Small);
        // The pilot's cap carries the goggles as a child piece.
        GameObject* cap = t->AccessorySet(AccessoriesType::Pilot)->allObjects.at(0);
        ASSERT_EQ(cap->name(), "Pilot_Cap");
        auto* capMesh = cap->GetComponent<MeshRenderer>();
        auto* goggles = cap->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
        const MaterialPtr leather = capMesh->sharedMaterials()[0], frame = goggles->sharedMaterials()[0];
        auto bv = gm->bvreplacements ? std::make_shared<BetterVisualReplacements>(*gm->bvreplacements)
                                     : std::make_shared<BetterVisualReplacements>();
        const MaterialPtr richLeather = Material::Create("RichLeather"), richFrame = Material::Create("RichFrame");
        bv->materialReplacers.push_back({leather, richLeather});
        bv->materialReplacers.push_back({frame, richFrame});
        gm->bvreplacements = bv;
        gm->AccessoriesSelectedID = AccessoriesType::Pilot;
        Frame();
        const bool better = std::string(cohort) == "Better_Visual";
        EXPECT_EQ(capMesh->sharedMaterials()[0], better ? richLeather : leather);
        EXPECT_EQ(goggles->sharedMaterials()[0], better ? richFrame : frame);
        scene.reset();
        PublisherSdk::SetInstance(&sdk);
    }
}

/// The hand-help rule: a bot troop walking down an empty field with or without the
/// player's first drop, in a narrow or a wide lane.
struct HandCase {
    const char* laneSize;
    bool dropped;
    bool pauses;
    float pauseBelow;  // the troop is at or below this y when the match pauses
};

class HandHelpTest : public TroopFixture, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandHelpTest, ABotTroopAtTheMiddlePausesTheMatchUntilThePlayerHasDropped) {
    const HandCase c = GetParam();
    StartMatch();
    gm->charPlayerCount = c.dropped ? 1 : 0;
    auto ctrl = std::make_shared<AnimatorController>("Hand");
    ctrl->AddTrigger("Hand_1").AddTrigger("Hand_2");
    ctrl->AddState("Idle", nullptr);
    ctrl->AddState("Hand_1", nullptr);
    ctrl->AddState("Hand_2", nullptr);
    // Reached from whatever state is current, so the state's name at the end tells which trigger
    // was fired.
    ctrl->AddTransition(AnimatorController::kAnyState, "Hand_1").If("Hand_1");
    ctrl->AddTransition(AnimatorController::kAnyState, "Hand_2").If("Hand_2");
    GameObject* handObj = scene->CreateObject("Hand");
    gm->hand = handObj->AddComponent<Animator>();
    gm->hand->setRuntimeAnimatorController(ctrl);
    // Hidden beforehand, so finding it active later shows that the pause brought it out.
    handObj->SetActive(false);

    BotLane(1)->mySize = c.laneSize;
    Troop* t = Deploy(false, TroopType::Small, 1);
    // The value 100 lies far off the field and means that no pause has been seen yet; only the
    // first paused frame replaces it.
    float yAtPause = 100;
    // The result is not needed: a paused troop does not reach -1.9, so those cases use up the 12
    // s, while the others stop once the troop is past both pause heights, 0 and -1.5.
    RunUntil([&] {
        if (gm->gameState == GameState::PAUSE && yAtPause == 100) yAtPause = Y(t);
        return Y(t) < -1.9f;
    }, 12);
    EXPECT_EQ(gm->gameState == GameState::PAUSE, c.pauses);
    EXPECT_EQ(handObj->activeSelf(), c.pauses);
    if (!c.pauses) return;
    EXPECT_LE(yAtPause, c.pauseBelow);
    EXPECT_GT(yAtPause, c.pauseBelow - 0.1f);
    EXPECT_EQ(gm->hand->GetCurrentStateName(), "Hand_2");  // lane id 1
    // The freeze holds the troop where it stopped.
    const float y = Y(t);
    Run(1);
    EXPECT_FLOAT_EQ(Y(t), y);
}

// The pauseBelow value is not read in the two rows without a pause. The "L" lane pauses lower than
// the others: its troop must stop at or below -1.5 but above -1.6.
INSTANTIATE_TEST_SUITE_P(Lanes, HandHelpTest,
                         ::testing::Values(HandCase{"S", false, true, 0.0f}, HandCase{"M", false, true, 0.0f},
                                           HandCase{"L", false, true, -1.5f}, HandCase{"S", true, false, 0},
                                           HandCase{"L", true, false, 0}));

TEST(TutorialHandTest, OnTheSecondLevelTheBotsFirstTroopPausesAtTheMiddleUntilThePlayersDrop) {
    test::QueueWorld w(1);
    w.Load(1);  // one lane, in the centre: the second from the left
    w.UntilRunning();
    ASSERT_TRUE(w.Until([] { return GameManager::GameState() == GameState::PAUSE; }, 60 * 30));
    const Troop* t = w.gm().remotePlayer->allLanes.at(0)->allAddedTroops.at(0);
    const float y = t->transform()->position().y;
    EXPECT_LE(y, 0.0f);
    w.Frames(30);
    EXPECT_EQ(t->transform()->position().y, y) << "the field stands still";
    EXPECT_TRUE(w.gm().hand->gameObject()->activeSelf());
    EXPECT_EQ(w.gm().hand->GetCurrentStateName(), "Hand_2");
    // With the hand, one line says what to do.
    const Text* hint = w.gm().hand->GetComponentInChildren<Text>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject()->activeInHierarchy());
    EXPECT_EQ(hint->text, Tr("game.HandHint"));

    // The player's drop ends the pause and takes the hand away.
    TroopQueueItem& slot = w.Slot(true, 0);
    ASSERT_TRUE(slot.fillDone);
    w.Press(w.FigureOnScreen(slot));
    w.DragModelTo(slot.ShownIcon(), w.Grid().platformPositions.at(0));
    w.Release();
    w.Frames(2);
    EXPECT_EQ(GameManager::GameState(), GameState::RUNNING);
    EXPECT_FALSE(w.gm().hand->gameObject()->activeSelf());
    EXPECT_EQ(w.LocalLane(0).allAddedTroops.size(), 1u);
    w.Frames(10);
    EXPECT_LT(t->transform()->position().y, y);
}

}  // namespace
}  // namespace tp
