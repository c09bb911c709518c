// Merging: a rear friendly troop catching one of its size ahead becomes the next size.
#include <gtest/gtest.h>

#include "core/UpgradeLevels.h"
#include "platform/publisher/RecordingPublisherSdk.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Log.h"
#include "tests/troops/TroopFixture.h"

namespace tp {
namespace {

// Plays matches with two same-sized troops in one lane and checks what their merge leaves behind.
// MakePair stops a front troop and sends a rear one after it; the tests step frames until the rear
// object is deactivated, which marks the merge, and read the result from the lane's troop list.
// The SDK recorder goes in with the fixture and the former one comes back in the destructor. Tests
// that are not about the first-merge pop-up set isFirstMergedSmall to 1 before StartMatch, because
// that pop-up stops time and would hold the freeze.
struct MergeTest : TroopFixture {
    RecordingPublisherSdk sdk;
    PublisherSdk* previousSdk = PublisherSdk::SetInstance(&sdk);
    ~MergeTest() override { PublisherSdk::SetInstance(previousSdk); }

    /// A front troop standing in lane 0 and a rear one of the same size walking into it.
    struct Pair {
        Troop* front;
        Troop* rear;
    };
    Pair MakePair(bool local, TroopType size) {
        Troop* front = Deploy(local, size);
        front->speed = 0;
        // Local troops walk up the y axis and bot troops down it, so -1 and +1 each put the front
        // troop inside its own half, ahead of where the rear one appears.
        front->transform()->setPosition({kLaneX[0], local ? -1.0f : 1.0f, -1.5f});
        Run(0.1f);
        return {front, Deploy(local, size)};
    }
    // Gives null for an empty lane, so a test can assert on the result instead of calling front()
    // on an empty list.
    Troop* LeadOf(Lane* lane) { return lane->allAddedTroops.empty() ? nullptr : lane->allAddedTroops.front(); }
};

// The name doubles as the expected id: the test parses it with std::stoi, so "0990" must match
// troopId 990 and "1990" must match 1990.
struct MergeCase {
    bool local;
    const char* cohort;
    const char* name;
    // Expected level score after the merge: a local Small pair at upgrade level 2 gives 5 * 2 =
    // 10, a bot pair gives 0.
    int coins;
};

class MergeSequenceTest : public MergeTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeSequenceTest, TwoSmallsMergeOnceIntoAMediumAtTheFrontTroopWhileTheLanePairFreezes) {
    const MergeCase c = GetParam();
    sdk.script().cohort = c.cohort;
    // With 0 here a local merge would open its pop-up and set the time scale to 0, and the frame
    // count below would run to its cap of 100.
    PlayerPrefs::SetInt("isFirstMergedSmall", 1);
    PlayerPrefs::SetFloat("Prefs_Power_Small_Multiplier", 0.1f);  // Small upgrade level 2
    StartMatch();
    Lane* lane = c.local ? LocalLane(0) : BotLane(0);
    Lane* opposite = c.local ? BotLane(0) : LocalLane(0);
    auto [front, rear] = MakePair(c.local, TroopType::Small);
    LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return !rear->gameObject()->activeSelf(); }, 8));

    // Listed in the lane by the end of the merge's frame, frozen with the opposite lane.
    ASSERT_EQ(lane->allAddedTroops.size(), 1u);
    Troop* merged = lane->allAddedTroops.front();
    EXPECT_EQ(merged->gameObject()->name(), c.name);
    EXPECT_EQ(CountNamed(c.name), 1);
    EXPECT_EQ(merged->troopId, std::stoi(c.name));
    EXPECT_EQ(merged->TroopType(), TroopType::Medium);
    EXPECT_TRUE(merged->createdFromMerge);
    EXPECT_EQ(merged->myLane, lane);
    EXPECT_EQ(merged->player, c.local ? Local() : Bot());
    EXPECT_EQ(merged->transform()->position(), front->transform()->position());
    EXPECT_FALSE(front->gameObject()->activeSelf());
    EXPECT_TRUE(merged->selfAnim->enabled());
    EXPECT_TRUE(lane->MergeOngoing);
    EXPECT_TRUE(opposite->MergeOngoing);
    EXPECT_FALSE(merged->_collider2D->enabled());
    EXPECT_EQ(CountNamed("MergeFX(Clone)"), 1);
    EXPECT_EQ(score->CurrentLevelScore, c.coins);

    // Starts at 1 because the merge's own frame already counts. At 60 frames a second the limits
    // below admit 18 to 22 frames: 18 / 60 is 0.30 and 22 / 60 about 0.367, while 23 / 60 is about
    // 0.383 and too long.
    int frozenFrames = 1;
    while (lane->MergeOngoing && frozenFrames < 100) {
        Frame();
        ++frozenFrames;
    }
    // A 0.02 s rise, a 0.25 s fall and 0.05 s, each ramp ending on a frame's end.
    EXPECT_GE(frozenFrames / 60.0f, 0.30f);
    EXPECT_LE(frozenFrames / 60.0f, 0.38f);
    EXPECT_FALSE(opposite->MergeOngoing);
    EXPECT_TRUE(merged->_collider2D->enabled());
    EXPECT_FALSE(merged->selfAnim->enabled());
    EXPECT_FALSE(merged->mergeOngoing);
    // The log line appears in each case, but the SDK is asked for an ad in the FS_Merge cohort
    // alone, so the two counts are checked apart.
    EXPECT_EQ(log.count("Show intrestitial ad"), 1);
    EXPECT_EQ(sdk.Count("showInterstitial"), std::string(c.cohort) == "FS_Merge" ? 1 : 0);

    // It walks on in the same lane, and nothing merged twice.
    const float y = Y(merged);
    Run(0.5f);
    EXPECT_EQ(c.local ? Y(merged) > y : Y(merged) < y, true);
    EXPECT_EQ(CountNamed(c.name), 1);
    EXPECT_EQ(score->CurrentLevelScore, c.coins);
}

INSTANTIATE_TEST_SUITE_P(Sides, MergeSequenceTest,
                         ::testing::Values(MergeCase{true, "", "1990", 5 * 2}, MergeCase{false, "", "0990", 0},
                                           MergeCase{true, "FS_Merge", "1990", 10}),
                         [](const auto& info) {
                             // The suffix keeps the two local rows apart, as gtest needs a unique
                             // name for each instance: Local, Bot and LocalFsMerge.
                             return std::string(info.param.local ? "Local" : "Bot") + (*info.param.cohort ? "FsMerge" : "");
                         });

class MediumMergeTest : public MergeTest, public ::testing::WithParamInterface<bool> {};

// Two Mediums make one Large at the front troop's place, paid (on the player's side)
// as a Medium pair at the Medium upgrade level.
TEST_P(MediumMergeTest, TwoMediumsMergeIntoALarge) {
    const bool local = GetParam();
    PlayerPrefs::SetInt("isFirstMergedMedium", 1);
    StartMatch();
    // Medium upgrade level 3, Small still 1: the pay must follow the merged-away size.
    PlayerPrefs::SetFloat("Prefs_Power_Medium_Multiplier", UpgradeLevels::TableInForce()->upgradeValue_M * 2.5f);
    ASSERT_EQ(UpgradeLevels::GetCurrentLevel_M(), 3);
    Lane* lane = local ? LocalLane(0) : BotLane(0);
    auto [front, rear] = MakePair(local, TroopType::Medium);
    ASSERT_TRUE(RunUntil([&] { return !rear->gameObject()->activeSelf(); }, 8));
    ASSERT_EQ(lane->allAddedTroops.size(), 1u);
    Troop* merged = lane->allAddedTroops.front();
    EXPECT_EQ(merged->TroopType(), TroopType::Large);
    EXPECT_EQ(merged->gameObject()->name(), local ? "1991" : "0991");
    EXPECT_EQ(merged->transform()->position(), front->transform()->position());
    EXPECT_FALSE(front->gameObject()->activeSelf());
    EXPECT_EQ(CountNamed(local ? "1991" : "0991"), 1);
    EXPECT_EQ(score->CurrentLevelScore, local ? score->CoinsMM * 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, MediumMergeTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Local" : "Bot"); });

// The two troops that merged leave the scene two seconds after the merge: a match
// holds the objects of the troops in it, not of every troop it ever had.
TEST_F(MergeTest, MergedTroopsLeaveTheSceneTwoSecondsLater) {
    PlayerPrefs::SetInt("isFirstMergedSmall", 1);
    StartMatch();
    const size_t before = scene->objects().size();
    auto [front, rear] = MakePair(true, TroopType::Small);
    const size_t perTroop = (scene->objects().size() - before) / 2;
    // A Ref can be asked whether its troop is still alive, which the raw pointers cannot once the
    // objects are destroyed.
    Ref<Troop> gone[] = {front, rear};
    ASSERT_TRUE(RunUntil([&] { return !rear->gameObject()->activeSelf(); }, 8));
    // Checks at 1.9 s and then 2.1 s after the merge bracket the two-second delay from both sides.
    Run(1.9f);
    EXPECT_TRUE(gone[0].alive() && gone[1].alive());
    Run(0.2f);
    EXPECT_FALSE(gone[0].alive() || gone[1].alive());
    Troop* merged = LeadOf(LocalLane(0));
    ASSERT_NE(merged, nullptr);
    EXPECT_LT(scene->objects().size(), before + perTroop * 2);  // one Medium and its effects
}

TEST_F(MergeTest, TheFlashEndsOnTheExactStartingEmissionWhateverTheFrameTimes) {
    PlayerPrefs::SetInt("isFirstMergedSmall", 1);
    StartMatch();
    // Every local Medium wears its side's body material: give it an odd emission.
    const Color start{0.13f, 0.27f, 0.31f, 0.7f};
    gm->BodyM_PlayerMat->SetColor("_EmissionColor", start);

    auto [front, rear] = MakePair(true, TroopType::Small);
    // The longest step, 1/7 s or about 0.143 s, exceeds the 0.02 s rise, so one frame can jump
    // past the whole ramp; the white peak must show even then. The index i runs on through both
    // loops, so the flash begins wherever in this list the merge happens to fall.
    const double frames[] = {1.0 / 7, 1.0 / 61, 1.0 / 13, 1.0 / 240, 1.0 / 30};
    int i = 0;
    while (rear->gameObject()->activeSelf() && i < 2000) Frame(frames[i++ % 5]);
    Troop* merged = LeadOf(LocalLane(0));
    ASSERT_NE(merged, nullptr);
    ASSERT_TRUE(merged->mergeOngoing);
    MaterialPtr mat = merged->meshRnd->material();
    bool sawWhite = false;
    for (int k = 0; k < 200 && merged->mergeOngoing; ++k) {
        Frame(frames[i++ % 5]);
        sawWhite |= mat->GetColor("_EmissionColor").r >= 0.99f;
    }
    EXPECT_FALSE(merged->mergeOngoing);
    EXPECT_TRUE(sawWhite);
    // Compared exactly, alpha included, so a ramp that ends merely near the starting colour fails.
    EXPECT_EQ(mat->GetColor("_EmissionColor"), start);
}

TEST_F(MergeTest, TheFirstLocalMergeOfASizeShowsItsPopUpAndStopsTime) {
    StartMatch();
    auto [front, rear] = MakePair(true, TroopType::Small);
    ASSERT_TRUE(RunUntil([&] { return !rear->gameObject()->activeSelf(); }, 8));
    EXPECT_TRUE(ui->SmallMergePopup->activeSelf());
    EXPECT_FALSE(ui->MediumMergePopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(gm->isFirstMergedSmall(), 1);
    // Time stands still: the freeze does not end until time runs again.
    Run(1.0f);
    EXPECT_TRUE(LocalLane(0)->MergeOngoing);
    // Closing the pop-up sets the time scale back to 1; the 0.5 s that follow cover the whole
    // freeze of about 0.32 s.
    ui->CloseSmallFirstMergedPopUp();
    EXPECT_EQ(Time::timeScale(), 1);
    Run(0.5f);
    EXPECT_FALSE(LocalLane(0)->MergeOngoing);

    // A second Small merge shows nothing.
    Troop* first = LeadOf(LocalLane(0));
    first->gameObject()->SetActive(false);
    LocalLane(0)->allAddedTroops.clear();
    auto second = MakePair(true, TroopType::Small);
    ASSERT_TRUE(RunUntil([&] { return !second.rear->gameObject()->activeSelf(); }, 8));
    EXPECT_FALSE(ui->SmallMergePopup->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
}

struct FirstMergeCase {
    bool local;
    TroopType size;
    bool smallPopup, mediumPopup;
};

class FirstMergeTest : public MergeTest, public ::testing::WithParamInterface<FirstMergeCase> {};

TEST_P(FirstMergeTest, OnAFreshInstallOnlyTheLocalPlayersMergeShowsThePopUpOfItsSize) {
    const FirstMergeCase c = GetParam();
    StartMatch();
    auto [front, rear] = MakePair(c.local, c.size);
    ASSERT_TRUE(RunUntil([&] { return !rear->gameObject()->activeSelf(); }, 8));
    EXPECT_EQ(ui->SmallMergePopup->activeSelf(), c.smallPopup);
    EXPECT_EQ(ui->MediumMergePopup->activeSelf(), c.mediumPopup);
    EXPECT_EQ(Time::timeScale(), c.smallPopup || c.mediumPopup ? 0.0f : 1.0f);
    // A bot merge leaves both flags at 0, so it does not use up the pop-up the local player has
    // yet to see.
    EXPECT_EQ(gm->isFirstMergedSmall(), c.smallPopup ? 1 : 0);
    EXPECT_EQ(gm->isFirstMergedMedium(), c.mediumPopup ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, FirstMergeTest,
                         ::testing::Values(FirstMergeCase{true, TroopType::Small, true, false},
                                           FirstMergeCase{true, TroopType::Medium, false, true},
                                           FirstMergeCase{false, TroopType::Small, false, false},
                                           FirstMergeCase{false, TroopType::Medium, false, false}),
                         [](const auto& info) {
                             return std::string(info.param.local ? "Local" : "Bot") + TroopTypeName(info.param.size);
                         });

}  // namespace
}  // namespace tp
