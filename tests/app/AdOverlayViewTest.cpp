#include <gtest/gtest.h>

#include <optional>

#include "app/AdOverlayView.h"
#include "platform/input/PointerInput.h"
#include "platform/publisher/LocalPublisherSdk.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

using K = PointerEvent::Kind;
constexpr float kCloseX = 540, kCloseY = 510;  // the card's button

struct AdOverlayViewTest : ::testing::Test {
    // Declared before the scene so that it is destroyed after it: the view holds a raw pointer to
    // the SDK.
    std::unique_ptr<LocalPublisherSdk> sdk;
    Scene scene;
    void SetUp() override {
        LocalPublisherSdk::Config c;
        c.headless = false;  // as in the window: the player closes what needs closing
        sdk = std::make_unique<LocalPublisherSdk>(c);
        scene.Load();
        scene.CreateObject("AdOverlay")->AddComponent<AdOverlayView>()->sdk = sdk.get();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The SDK ticks first, so the view sees the new state within the same frame.
            sdk->Tick(1.0 / 60);
            scene.Frame(1.0 / 60);
        }
    }
    // Press and release are both injected before a single frame runs, so a click costs 1/60 s of
    // overlay time.
    void Click() {
        auto& in = scene.GetSystem<PointerInput>();
        in.Inject({K::Down, kCloseX, kCloseY});
        in.Inject({K::Up, kCloseX, kCloseY});
        Frames(1);
    }
};

TEST_F(AdOverlayViewTest, InterstitialIgnoresEarlyClicksAndClosesByItself) {
    int done = 0;
    sdk->ShowInterstitial([&] { ++done; }, true);
    Frames(30);  // half a second
    Click();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(sdk->CurrentOverlay());
    // With the 31 frames already run, this makes 131, or about 2.2 s.
    Frames(100);  // past two seconds
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(sdk->CurrentOverlay());
}

TEST_F(AdOverlayViewTest, InterstitialClosesOnAClickAfterOneSecond) {
    int done = 0;
    sdk->ShowInterstitial([&] { ++done; }, true);
    // 70 frames are about 1.17 s, just past the second during which clicks are ignored.
    Frames(70);
    Click();
    EXPECT_EQ(done, 1);
}

TEST_F(AdOverlayViewTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    // Empty means that the callback hasn't run, which a plain bool couldn't tell from "no reward".
    std::optional<bool> got;
    sdk->ShowRewardedVideo([&](bool r) { got = r; });
    Frames(60);
    Click();  // one second of three: closed early
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(*got);

    got.reset();
    sdk->ShowRewardedVideo([&](bool r) { got = r; });
    // 200 frames are about 3.3 s, beyond the video's three seconds.
    Frames(200);
    EXPECT_FALSE(got.has_value());  // waits for the player to collect
    Click();
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(*got);
}

TEST_F(AdOverlayViewTest, CohortMenuPicksAChoice) {
    sdk->ShowCohortDebugMenu();
    Frames(2);
    // The second entry (after "(none)") sits one row below the first.
    auto& in = scene.GetSystem<PointerInput>();
    // The first entry is at y = 960 + 170 = 1130 and rows are 85 apart, so this presses at 1045.
    in.Inject({K::Down, 540, 960 + 170 - 85});
    in.Inject({K::Up, 540, 960 + 170 - 85});
    Frames(1);
    EXPECT_FALSE(sdk->CurrentDialog());
    EXPECT_EQ(sdk->PlayerCohort(), LocalPublisherSdk::CohortMenuChoices()[1]);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

TEST_F(AdOverlayViewTest, RateUsShowsFiveStarsWithRateAndLater) {
    for (int i = 0; i < AppRaterPacing::kFirstWin; ++i) sdk->GameFinished(true, 0, "1");
    sdk->ShowAppRater();
    Frames(2);
    EXPECT_EQ(scene.Find("Stars"), nullptr);  // held back while the result card is up
    sdk->OnNewScreen();
    Frames(2);
    GameObject* stars = scene.Find("Stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(scene.Find("Rate"), nullptr);
    auto& in = scene.GetSystem<PointerInput>();
    in.Inject({K::Down, 540, 710});  // Rate
    in.Inject({K::Up, 540, 710});
    Frames(2);
    EXPECT_FALSE(sdk->CurrentDialog());
    EXPECT_EQ(scene.Find("Stars"), nullptr);  // hidden with its card
    EXPECT_TRUE(sdk->RaterPacing().Rated());
}

}  // namespace
}  // namespace tp
