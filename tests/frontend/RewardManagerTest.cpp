// The accessory rewards: the saved text, the start from it, the bar's five steps,
// selection, use-now, and what happens to a text that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "core/GameConst.h"
#include "deployment/TroopShow.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Image.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/frontend/FrontEndFixture.h"

namespace tp::test {
namespace {

using A = AccessoriesType;

// Compares floats by their 32 bits rather than by value, which would call 0.0 and -0.0 equal.
// memcpy is the defined way to read a float's bytes as an integer; a pointer cast would break the
// aliasing rules.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(RewardInfoText, WritesTheDocumentedFormatAndReadsBackTheSame32BitProgress) {
    const float three = 0.2f + 0.2f + 0.2f;  // the float nearest 0.6, written in its fewest digits
    RewardInfo info;
    info.allRewards = {{A::Default, 1, true, true}, {A::Pirate, three, false, false}, {A::India, 0.2f, false, false}};
    const std::string text = info.ToJson();
    EXPECT_EQ(text,
              "{\"allRewards\":[{\"ID\":6,\"Progress\":1.0,\"Unlocked\":true,\"Selected\":true},"
              "{\"ID\":3,\"Progress\":0.6,\"Unlocked\":false,\"Selected\":false},"
              "{\"ID\":12,\"Progress\":0.2,\"Unlocked\":false,\"Selected\":false}]}");
    RewardInfo back;
    ASSERT_EQ(back.FromJson(text), RewardInfo::Read::Done);
    ASSERT_EQ(back.allRewards.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.allRewards[i].ID, info.allRewards[i].ID);
        // The text holds 0.6, not the float's full decimal expansion, so equal bits show that the
        // few digits written are enough to give back the very same value.
        EXPECT_EQ(Bits(back.allRewards[i].Progress), Bits(info.allRewards[i].Progress));
        EXPECT_EQ(back.allRewards[i].Unlocked, info.allRewards[i].Unlocked);
        EXPECT_EQ(back.allRewards[i].Selected, info.allRewards[i].Selected);
    }
    EXPECT_EQ(back.ToJson(), text);
}

TEST(RewardInfoText, MatchesMembersByNameAndReplacesTheList) {
    RewardInfo info;
    info.allRewards = {{A::Police, 0.4f, false, false}, {A::Glad, 0, false, false}};
    EXPECT_EQ(info.FromJson(""), RewardInfo::Read::Empty);
    EXPECT_EQ(info.allRewards.size(), 2u) << "an empty text leaves the state as it was";

    // Police stood at 0.4 before this read and the new text gives it no Progress, so the 0
    // expected below shows that the old list is dropped, not merged. The unknown members "extra"
    // and "Hat" are passed over, members may come in another order, and the second entry, which
    // has no ID, reads as None.
    ASSERT_EQ(info.FromJson(R"({"extra":1,"allRewards":[{"Selected":true,"ID":4,"Hat":"big"},{"Progress":0.8}]})"),
              RewardInfo::Read::Done);
    ASSERT_EQ(info.allRewards.size(), 2u);
    EXPECT_EQ(info.allRewards[0].ID, A::Police);
    EXPECT_EQ(info.allRewards[0].Progress, 0.0f);
    EXPECT_FALSE(info.allRewards[0].Unlocked);
    EXPECT_TRUE(info.allRewards[0].Selected);
    EXPECT_EQ(info.allRewards[1].ID, A::None);
    EXPECT_EQ(info.allRewards[1].Progress, 0.8f);
}

TEST(RewardInfoText, RefusesTextsOfAnotherShape) {
    // Some of these are sound JSON with the wrong type in one place. The numbers fail on range:
    // 1e300 fits a double but not a 32-bit float, 1e400 fits neither, and 18446744073709551615 is
    // the largest unsigned 64-bit value, far beyond an int. Each must come back with a reason and
    // leave the length of the list held before unchanged.
    for (const char* text : {"{", "[]", "null", R"({"allRewards":{}})", R"({"allRewards":[1]})",
                             R"({"allRewards":[{"ID":"Pirate"}]})", R"({"allRewards":[{"ID":3,"Progress":"0.2"}]})",
                             R"({"allRewards":[{"ID":3,"Unlocked":1}]})", R"({"allRewards":[{"ID":3,"Progress":1e300}]})",
                             R"({"allRewards":[{"ID":18446744073709551615}]})", R"({"allRewards":[{"ID":3,"Progress":1e400}]})"}) {
        SCOPED_TRACE(text);
        RewardInfo info;
        info.allRewards = {{A::Pirate, 0.4f, false, false}};
        std::string why;
        EXPECT_EQ(info.FromJson(text, &why), RewardInfo::Read::Invalid);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(info.allRewards.size(), 1u);
    }
}

class Rewards : public FrontEndFixture {
protected:
    // Set in the constructor so that it is in place before a test body calls Load.
    Rewards() { authoredRewards = true; }
    RewardManager& rm() { return *fe.rewards; }
    // Dereferences what Find returns, so the set must be in the list. Where that is itself in
    // question, take the pointer from Find and assert on it first.
    const RewardInfo::Reward& Entry(A id) { return *rm().currentRewardInfo.Find(id); }
    /// The authored order: Default, Baseball, Gentle, Pirate, ...
    static A Authored(size_t i) { return Content::CurrentOrDefault()->normalLevels->allRewardDatas.allRewards.at(i).ID; }
    // The request is only carried out when frames run. The new scene starts from the settings, so
    // what is read afterwards shows what was stored. Take rm() and Entry() afresh after this
    // rather than holding on to earlier references.
    void Reload() {
        scene().RequestReload();
        Run(2 * kFrame);  // the reload, then the new scene's first run
    }
    // Parses the stored text instead of looking at the manager's list. EXPECT is used because the
    // ASSERT macros return without a value and cannot stand in a function that returns one, so
    // after a failed read the caller still goes on with the list as it is.
    RewardInfo Saved() {
        RewardInfo info;
        EXPECT_EQ(info.FromJson(GameSettings::RewardInfo()), RewardInfo::Read::Done);
        return info;
    }
};

TEST_F(Rewards, FreshInstallOwnsDefaultAndSavesEveryEntryAtItsFirstStart) {
    Load(0);
    Run(kFrame);
    const size_t n = Content::CurrentOrDefault()->normalLevels->allRewardDatas.allRewards.size();
    ASSERT_EQ(rm().currentRewardInfo.allRewards.size(), n);
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Default);
    // Put together by hand, not with ToJson, so the writer is not checked against itself. The
    // Default entry, with ID 6, becomes {"ID":6,"Progress":1.0,"Unlocked":true,"Selected":true};
    // the others get 0.0 and false.
    std::string expected = "{\"allRewards\":[";
    for (size_t i = 0; i < n; ++i) {
        const int id = int(Authored(i));
        const bool d = Authored(i) == A::Default;
        expected += std::string(i ? "," : "") + "{\"ID\":" + std::to_string(id) + ",\"Progress\":" + (d ? "1.0" : "0.0") +
                    ",\"Unlocked\":" + (d ? "true" : "false") + ",\"Selected\":" + (d ? "true" : "false") + "}";
    }
    EXPECT_EQ(GameSettings::RewardInfo(), expected + "]}") << "saved as soon as it is made";
    // The second start finds a complete list, so it must add, drop and reorder nothing.
    Reload();
    EXPECT_EQ(GameSettings::RewardInfo(), expected + "]}");
}

TEST_F(Rewards, FiveStepsFillTheFirstLockedSetAndUnlockItWhenTheFillCompletes) {
    Load(3);
    Run(kFrame);
    // Default is first in the authored order but starts full on a fresh install, so the entry at
    // index 1 is the first one with room for a fifth.
    const A first = Authored(1);
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        rm().UpdateProgress();
        EXPECT_TRUE(fe.ui->RewardUIScreen->activeSelf());
        EXPECT_EQ(rm().UseNowButton->activeSelf(), step == 5);
        // The caption fits the bar: the next outfit while it fills, the new one when full.
        Transform* screen = fe.ui->RewardUIScreen->transform();
        EXPECT_EQ(screen->Find("Caption")->gameObject()->activeSelf(), step < 5);
        EXPECT_EQ(screen->Find("CaptionFull")->gameObject()->activeSelf(), step == 5);
        EXPECT_EQ(fe.ui->RewardUIScreenAnimator->GetCurrentStateName(), step == 5 ? "rewardscreenfull" : "rewardscreenon");
        // The checks above come before any frame has run, so the screen must change within
        // UpdateProgress itself. The percentage and the unlocking belong to the end of the fill
        // and are read only after its whole time plus 0.05 has passed.
        Run(rm().SliderfillTime + 0.05);
        EXPECT_EQ(rm().ProgressText->text, std::to_string(step * 20) + "%");
        EXPECT_EQ(Entry(first).Unlocked, step == 5);
    }
    EXPECT_EQ(Entry(first).Progress, 1.0f) << "five fifths in 32-bit floats are exactly 1";
    EXPECT_EQ(rm().lastUnlockedID, first);
    EXPECT_EQ(Entry(Authored(2)).Progress, 0.0f);
    rm().UpdateProgress();
    EXPECT_FLOAT_EQ(Entry(Authored(2)).Progress, 0.2f) << "the next set is the current one";
}

TEST_F(Rewards, ALockedSetCannotBeSelectedAnUnlockedOneIsWornAndSaved) {
    RewardInfo saved;
    // One set for each condition that selection must tell apart: worn, locked at three fifths, and
    // unlocked but not worn.
    saved.allRewards = {{A::Default, 1, true, true}, {Authored(1), 0.6f, false, false}, {Authored(2), 1, true, false}};
    GameSettings::SetRewardInfo(saved.ToJson());
    Load(3);
    Run(kFrame);
    rm().OnSelectedCHanged(Authored(1));
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Default);
    EXPECT_TRUE(Entry(A::Default).Selected);
    rm().OnSelectedCHanged(Authored(2));
    EXPECT_EQ(gm->AccessoriesSelectedID, Authored(2));
    EXPECT_FALSE(Entry(A::Default).Selected);
    Reload();
    EXPECT_EQ(gm->AccessoriesSelectedID, Authored(2)) << "worn again after the reload";
}

TEST_F(Rewards, ARunsSetWinsOverTheSavedOneBareHeadsIncludedAndIsNeverSaved) {
    // None is a real choice here, a bare head, so the manager cannot take it to mean that no set
    // was given for the run.
    for (A run : {A::None, A::Pirate}) {
        SCOPED_TRACE(AccessoriesName(run));
        RewardInfo saved;
        saved.allRewards = {{A::Default, 1, true, false}, {A::Gentle, 1, true, true}};
        GameSettings::SetRewardInfo(saved.ToJson());
        Load(3);
        // Has to come after Load, which makes the manager, and before the first frame, in which
        // the manager settles what is worn.
        rm().runAccessoriesID = run;  // as the command line's --accessory does
        Run(kFrame);
        EXPECT_EQ(gm->AccessoriesSelectedID, run);
        for (TroopShow* shop : rm().ShopCharacter) EXPECT_EQ(shop->ShownAccessories(), run);
        Reload();
        EXPECT_EQ(gm->AccessoriesSelectedID, A::Gentle) << "the saved choice, untouched";
        EXPECT_TRUE(Saved().Find(A::Gentle)->Selected);
    }
}

TEST_F(Rewards, SavedEntriesWithoutSelectionKeepTheirPlace) {
    // Default is stored without Progress, Unlocked or Selected, which read as 0 and false. The
    // start must still unlock and wear it, yet leave it second, behind Pirate.
    GameSettings::SetRewardInfo(R"({"allRewards":[{"ID":3,"Progress":0.4},{"ID":6}]})");
    Load(3);
    Run(kFrame);
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Default);
    Reload();
    const RewardInfo s = Saved();
    ASSERT_GE(s.allRewards.size(), 3u);
    EXPECT_EQ(s.allRewards[0].ID, A::Pirate);
    EXPECT_EQ(s.allRewards[1].ID, A::Default);
    EXPECT_TRUE(s.allRewards[1].Selected);
    EXPECT_TRUE(s.allRewards[1].Unlocked);
    EXPECT_EQ(s.allRewards[2].ID, Authored(1)) << "new authored entries follow the saved ones";
    // Baseball comes before Pirate in the authored order and is just as open, so going by that
    // order would give it the fifth. Pirate gets it, 0.4 + 0.2 = 0.6, because it is first in the
    // saved list.
    rm().UpdateProgress();
    EXPECT_FLOAT_EQ(Entry(A::Pirate).Progress, 0.6f) << "the saved order is the unlocking order";
}

// States that read but cannot be played as they stand: a bar that never fills, an
// entry of no set that takes the fill for ever, a set twice, no text at all. Each is
// mended at the start with one line, and what was stored is kept aside.
TEST_F(Rewards, AWrongButReadableStateIsMendedWithOneLineAndTheTextKeptAside) {
    struct Case {
        const char* what;
        // A function rather than a string, because the last case stores an integer under the key.
        std::function<void()> store;
        std::string kept;     // what the aside key must hold
        float pirateBar;      // Pirate's bar after the mend (-1: not looked at)
    };
    // In 32-bit floats -1e30 + 0.2 is still -1e30, so without the mend no number of steps would
    // move this bar.
    const std::string below = R"({"allRewards":[{"ID":3,"Progress":-1e30},{"ID":6,"Progress":1,"Unlocked":true}]})";
    const std::string above = R"({"allRewards":[{"ID":3,"Progress":7}]})";
    // Three of the four entries name no set and must go; Pirate's 0.2, the last, must survive
    // them.
    const std::string unknown = R"({"allRewards":[{"ID":999,"Progress":0.2},{"ID":-1},{"Progress":0.4},{"ID":3,"Progress":0.2}]})";
    const std::string twice = R"({"allRewards":[{"ID":3,"Progress":0.4},{"ID":3,"Progress":0.8,"Selected":true}]})";
    const Case cases[] = {
        {"a bar far below empty", [&] { GameSettings::SetRewardInfo(below); }, below, 0.0f},
        {"a bar above full", [&] { GameSettings::SetRewardInfo(above); }, above, 1.0f},
        {"entries of no set (999, -1, none given)", [&] { GameSettings::SetRewardInfo(unknown); }, unknown, 0.2f},
        {"one set twice: the first is kept", [&] { GameSettings::SetRewardInfo(twice); }, twice, 0.4f},
        {"a number instead of a text", [] { PlayerPrefs::SetInt(GameConst::PREFS_REWARD_INFO, 5); }, "5", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Unload();  // the last case's manager saves as it goes
        // Clears the aside key too, so the text found there later can only come from this case.
        PlayerPrefs::DeleteAll();
        c.store();
        // Listens from before Load, so that lines written while the scene is built are counted as
        // well.
        LogCapture log;
        Load(3);
        Run(kFrame);
        int lines = 0;
        for (const auto& l : log.lines()) lines += l.text.find("Prefs_Reward_Info") != std::string::npos;
        // One line for each start, not for each entry: the case that drops three entries also
        // gives just one.
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(PlayerPrefs::GetString(RewardManager::kCorruptKey, ""), c.kept);
        const RewardInfo::Reward* pirate = rm().currentRewardInfo.Find(A::Pirate);
        ASSERT_TRUE(pirate);
        if (c.pirateBar >= 0) EXPECT_FLOAT_EQ(pirate->Progress, c.pirateBar);
        for (const RewardInfo::Reward& r : rm().currentRewardInfo.allRewards) {
            EXPECT_GE(int(r.ID), 1);
            EXPECT_LE(int(r.ID), 12);
            EXPECT_GE(r.Progress, 0);
            EXPECT_LE(r.Progress, 1);
            // Find gives one address for an ID, so if a set were listed twice, at least one of the
            // two entries would fail this comparison.
            EXPECT_EQ(&r, rm().currentRewardInfo.Find(r.ID)) << "one entry per set";
        }
        EXPECT_EQ(rm().currentRewardInfo.allRewards.size(),
                  Content::CurrentOrDefault()->normalLevels->allRewardDatas.allRewards.size());
        // The bar moves again: a fifth goes to the first set that is not full.
        const auto& all = rm().currentRewardInfo.allRewards;
        const auto open = std::find_if(all.begin(), all.end(), [](const RewardInfo::Reward& r) { return r.Progress < 1; });
        ASSERT_NE(open, all.end());
        // The ID and the value are copied before the step, since UpdateProgress may change the
        // entry in place and the comparison would then set the new value against itself.
        const A id = open->ID;
        const float before = open->Progress;
        rm().UpdateProgress();
        EXPECT_GT(rm().currentRewardInfo.Find(id)->Progress, before);
        Reload();
        // By now the mended state has been saved and started from once. A line about the key
        // during the next start would mean that the state is being mended over and over.
        LogCapture again;
        Reload();
        for (const auto& l : again.lines()) EXPECT_EQ(l.text.find("Prefs_Reward_Info"), std::string::npos) << l.text;
    }
}

TEST_F(Rewards, ShopTilesFollowTheStateAndATileSelectsOnlyAnUnlockedSet) {
    RewardInfo saved;
    // Police is left out of the saved list and 99 is no authored set, so the first must still get
    // a tile, a locked one, and the second must not.
    saved.allRewards = {{A::Default, 1, true, true}, {A::Pirate, 1, true, false}, {A(99), 0, false, false}};
    GameSettings::SetRewardInfo(saved.ToJson());
    Load(3);
    Run(kFrame);
    const size_t authored = Content::CurrentOrDefault()->normalLevels->allRewardDatas.allRewards.size();
    ASSERT_EQ(rm().allRewardObject.size(), authored) << "one tile per authored set, none for a set no longer authored";
    auto tile = [&](A id) {
        for (RewardObject* t : rm().allRewardObject)
            if (t->ID == id) return t;
        // The cast gives both returns the same type, which the lambda needs for its return type to
        // be deduced. A missing tile gives null, hence the assertion before the tiles are used.
        return static_cast<RewardObject*>(nullptr);
    };
    ASSERT_TRUE(tile(A::Pirate) && tile(A::Police));
    EXPECT_TRUE(tile(A::Default)->Selected);
    EXPECT_TRUE(tile(A::Pirate)->Item->gameObject()->activeSelf());
    EXPECT_FALSE(tile(A::Police)->Item->gameObject()->activeSelf());
    for (TroopShow* c : rm().ShopCharacter) EXPECT_EQ(c->ShownAccessories(), A::Default);

    tile(A::Police)->OnSelected();
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Default);
    tile(A::Pirate)->OnSelected();
    EXPECT_TRUE(tile(A::Pirate)->Selected);
    EXPECT_FALSE(tile(A::Default)->Selected);
    EXPECT_EQ(tile(A::Pirate)->BG->color, rm().SelectedImage.color);
    EXPECT_EQ(tile(A::Default)->BG->color, rm().UnlockedImage.color);
    for (TroopShow* c : rm().ShopCharacter) EXPECT_EQ(c->ShownAccessories(), A::Pirate);
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Pirate);
}

TEST_F(Rewards, LeavingOrUsingTheSetBeforeTheFillEndsStillGivesIt) {
    RewardInfo saved;
    saved.allRewards = {{A::Default, 1, true, true}, {A::Pirate, 0.8f, false, false}, {A::Police, 0.8f, false, false}};
    GameSettings::SetRewardInfo(saved.ToJson());
    Load(3);
    Run(kFrame);
    rm().UpdateProgress();
    // No frame has run since the step from 0.8 to 1, so the fill cannot have finished; the set
    // must be unlocked by leaving the screen.
    fe.rewardOk->Click();  // at once, while the bar fills
    Run(2 * kFrame);
    EXPECT_TRUE(Entry(A::Pirate).Unlocked);

    rm().UpdateProgress();
    // Empties the record of calls so that the list compared below holds only what the use-now
    // click causes.
    sdk.Clear();
    fe.rewardUseNow->Click();
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Police);
    EXPECT_EQ(sdk.CallNames(), std::vector<std::string>{"showInterstitial"});
    Run(2 * kFrame);
    // The first load, the one after the OK click and the one after use-now. The checks that follow
    // therefore read the choice as the new scene restored it.
    EXPECT_EQ(scene().loadCount(), 3);
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Police);
    EXPECT_TRUE(Entry(A::Police).Selected);
}

TEST_F(Rewards, AnUnreadableTextIsKeptAsideReportedOnceAndTheRewardsStartAfresh) {
    // One wrong member refuses the whole text, so Pirate's 0.4 is not carried over into the fresh
    // state.
    const std::string bad = R"({"allRewards":[{"ID":"Pirate","Progress":0.4}]})";
    GameSettings::SetRewardInfo(bad);
    LogCapture log;
    Load(3);
    Run(kFrame);
    EXPECT_EQ(PlayerPrefs::GetString(RewardManager::kCorruptKey, ""), bad);
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.level == LogLevel::Error && l.text.find("Prefs_Reward_Info") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(gm->AccessoriesSelectedID, A::Default);
    Reload();
    EXPECT_EQ(Saved().allRewards.size(), Content::CurrentOrDefault()->normalLevels->allRewardDatas.allRewards.size());
    // The second start reads a good text and must not overwrite the one kept aside.
    EXPECT_EQ(PlayerPrefs::GetString(RewardManager::kCorruptKey, ""), bad);
}

}  // namespace
}  // namespace tp::test
