// The order in which troop sizes come up for each side.
#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/Player.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

// Each tier gives its frequency divided by ten, rounded up, with negatives giving none; Small then
// fills the bag to ten. So 50/30/0 gives 5 and 3 plus 2 filler Small, making 7/3/0. A bag already
// over ten is not trimmed: 60/30/20 stays at 6/3/2, eleven entries.
TEST(TroopSequence, SizeBagHasOneEntryPerStartedTenFilledUpToTen) {
    const struct { float t1, t2, t3; int small, medium, large; } cases[] = {
        {50, 30, 0, 7, 3, 0}, {35, 0, 0, 10, 0, 0}, {60, 30, 20, 6, 3, 2}, {0, 0, 0, 10, 0, 0}, {-5, 1, 0, 9, 1, 0}};
    for (auto c : cases) {
        test::MatchWorld w;
        w.Load(2);
        w.Frames(1);
        // These overwrite what the level load set, so they must come after it and before
        // BuildSizeBag reads them.
        w.gm().Tier1_Freq_BOT = c.t1, w.gm().Tier2_Freq_BOT = c.t2, w.gm().Tier3_Freq_BOT = c.t3;
        const std::vector<uint8_t> bag = w.gm().remotePlayer->BuildSizeBag();
        EXPECT_EQ(std::count(bag.begin(), bag.end(), 0), c.small) << c.t1 << " " << c.t2 << " " << c.t3;
        EXPECT_EQ(std::count(bag.begin(), bag.end(), 1), c.medium);
        EXPECT_EQ(std::count(bag.begin(), bag.end(), 2), c.large);
        // Matching the total proves the bag holds no value other than 0, 1 and 2.
        EXPECT_EQ(bag.size(), size_t(c.small + c.medium + c.large));
    }
}

// Sizes come back as ints for comparison with plain lists. There is no bounds check, so the
// sequence must hold at least n entries.
std::vector<int> Head(const Player* p, size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) out.push_back(int(p->TroopSequence()[i]));
    return out;
}

TEST(TroopSequence, LevelDecidesTheCycleAndTheBotDrawsAtTheFirstLevel) {
    for (int level : {0, 1, 2, 7}) {
        test::MatchWorld w;
        w.Load(level);
        // Sequences are built about 0.1 s after the sides register; reading them sooner would find
        // them not yet made.
        w.Seconds(0.15);
        const Player* local = w.gm().localPlayer;
        const Player* bot = w.gm().remotePlayer;
        ASSERT_EQ(local->TroopSequence().size(), w.content().match.playerSequence.size());
        const std::vector<int> alternate = {0, 1, 0, 1, 0, 1}, cycle = {0, 1, 2, 0, 1, 2};
        EXPECT_EQ(Head(local, 6), level < 2 ? alternate : cycle) << level;
        // Level index 0 is left out because the bot draws its sizes there, so its order is not
        // fixed.
        if (level > 0) {
            EXPECT_EQ(Head(bot, 6), level < 2 ? alternate : cycle) << level;
        }
    }
    // At level index 0 the bot's sizes come from its bag: the first row has no Large.
    test::MatchWorld w;
    w.SetRows({test::Row(1, 1, 0, 0)});
    w.Load(0);
    w.Seconds(0.15);
    const auto& seq = w.gm().remotePlayer->TroopSequence();
    const auto smalls = std::count(seq.begin(), seq.end(), TroopType::Small);
    EXPECT_EQ(std::count(seq.begin(), seq.end(), TroopType::Large), 0);
    EXPECT_GT(smalls, 50);  // the bag of 50/30 holds 7 Small of 10
    EXPECT_LT(smalls, 90);
}

TEST(TroopSequence, SpecifiedOrderKeepsTheBotsAuthoredSequence) {
    test::MatchWorld w;
    // Both settings must be in place before the load. Level index 0 is the one where the bot would
    // otherwise draw from its bag.
    w.content().match.SpecifyOrder = true;
    w.content().match.botSequence = {2, 2, 1, 0};
    w.Load(0);
    w.Seconds(0.15);
    EXPECT_EQ(Head(w.gm().remotePlayer, 4), (std::vector<int>{2, 2, 1, 0}));
    // Past the end the sizes repeat from the start.
    Player* bot = w.gm().remotePlayer;
    // Five steps from 0 leave the index at 5, not wrapped; the lookup wraps instead, and 5 modulo
    // 4 is 1, whose entry 2 is Large.
    for (int i = 0; i < 5; ++i) bot->SetNextTroop();
    EXPECT_EQ(bot->CurretTroopSelectionIndex(), 5);
    EXPECT_EQ(bot->CurrentTroopType(), TroopType::Large);
}

}  // namespace
}  // namespace tp
