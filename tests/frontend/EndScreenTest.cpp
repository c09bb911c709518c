// The end card pops up the moment the match ends: the win card for a local win,
// the loss card for any other winner, then its headline.
#include "frontend/EndScreen.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/frontend/FrontEndFixture.h"

namespace tp::test {
namespace {

using EndCard = FrontEndFixture;

TEST_F(EndCard, BouncesTheResultsCardThenPopsItsHeadline) {
    for (int winner : {1, 0}) {
        SCOPED_TRACE(winner);
        Load(1);
        EndScreen* es = fe.endScreen;
        const int shown = winner == 1 ? 0 : 1;
        const Vec3 rest = es->gameText[shown]->transform()->localPosition();
        EndMatch(winner);
        EXPECT_TRUE(es->gameEndCard[shown]->activeSelf());
        EXPECT_FALSE(es->gameEndCard[1 - shown]->activeSelf());
        EXPECT_FALSE(es->gameText[shown]->gameObject()->activeSelf());
        Run(0.62);
        EXPECT_EQ(es->gameEndCard[shown]->transform()->localScale(), es->endCardScale);
        EXPECT_TRUE(es->gameText[shown]->gameObject()->activeSelf());
        Run(0.22);
        EXPECT_EQ(es->gameText[shown]->transform()->localScale(), es->textSize[shown]);
        Run(0.5);
        EXPECT_NE(es->gameText[shown]->transform()->localPosition(), rest) << "the headline shakes";
        Run(0.6);
        EXPECT_EQ(es->gameText[shown]->transform()->localPosition(), rest);
    }
}

TEST_F(EndCard, ASecondAnnouncementOfTheEndLeavesTheHeadlineWhereItBelongs) {
    Load(1);
    EndScreen* es = fe.endScreen;
    const Vec3 rest = es->gameText[0]->transform()->localPosition();
    EndMatch(1);
    Run(0.3);
    EndMatch(1);  // a second troop through to the fallen side
    Run(3.0);
    EXPECT_EQ(es->gameText[0]->transform()->localPosition(), rest);
    EXPECT_EQ(es->gameText[0]->transform()->localScale(), es->textSize[0]);
}

}  // namespace
}  // namespace tp::test
