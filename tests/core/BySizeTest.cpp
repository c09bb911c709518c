// The per-size table: one value per tuned size, no fewer, no more, so a new size
// stops the build wherever a value of it is missing.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "core/BySize.h"

namespace tp {
namespace {

static_assert(kTunedSizes == int(TroopType::Ultimate), "every size before the ultimate troop is tuned");
static_assert(std::is_constructible_v<BySize<int>, int, int, int>);
static_assert(!std::is_constructible_v<BySize<int>, int, int>, "a missing size's value must not compile");
static_assert(!std::is_constructible_v<BySize<int>, int, int, int, int>);

TEST(BySize, EverySizeMergesOneUpAndTheUltimateReadsTheLargestTunedSize) {
    TroopType size = TroopType::Small;
    for (int step = 1; step < kTunedSizes; ++step) {
        size = kMergesInto[size];
        EXPECT_EQ(size, TroopType(step));
    }
    EXPECT_EQ(kMergesInto[size], TroopType::Ultimate) << "two of the largest make the ultimate troop";
    EXPECT_EQ(kMergesInto[TroopType::Ultimate], TroopType::Ultimate);

    const BySize<int> values{10, 20, 30};
    EXPECT_EQ(values[TroopType::Ultimate], values[TroopType(kTunedSizes - 1)]);
    std::set<char> letters(kSizeLetter.begin(), kSizeLetter.end());
    EXPECT_EQ(int(letters.size()), kTunedSizes) << "each size's fields and objects have their own letter";
}

}  // namespace
}  // namespace tp
