/*
 * Checks the display conditions in a fixed order against a small record of ad and game events and
 * names the first one that blocks. The On... methods only update that record, and BlockedReason
 * only reads it. All times passed in must come from one clock that starts at zero, because the
 * first delay is compared with `now` itself.
 */
#include "platform/publisher/InterstitialPacing.h"

namespace tp {

InterstitialPacing::InterstitialPacing(InterstitialConditions conditions) : conditions_(conditions) {}

void InterstitialPacing::SetConditions(const InterstitialConditions& conditions) { conditions_ = conditions; }

std::optional<std::string> InterstitialPacing::BlockedReason(double now) const {
    const auto& c = conditions_;
    if (!anyInterstitialShown_ && c.delayBeforeFirstInterstitial >= 0 && now < c.delayBeforeFirstInterstitial)
        return "delay before first interstitial";
    // Skipped until an interstitial has closed. With a close at 100 and a delay of 60, 159.9 is
    // blocked and 160 is not.
    if (lastInterstitialClosed_ && c.delayBetweenInterstitials >= 0 &&
        now - *lastInterstitialClosed_ < c.delayBetweenInterstitials)
        return "delay between interstitials";
    // Zero and negative both switch this off; with 2, counts of 0 and 1 block.
    if (c.gamesBetweenInterstitials > 0 && gamesSinceInterstitial_ < c.gamesBetweenInterstitials)
        return "games between interstitials";
    if (lastRewardedClosed_ && c.delayBetweenRewardedVideoAndInterstitial >= 0 &&
        now - *lastRewardedClosed_ < c.delayBetweenRewardedVideoAndInterstitial)
        return "delay between rewarded video and interstitial";
    return std::nullopt;
}

// The time is not needed, as the delay runs from the close. Resetting the count here means a game
// finished while the ad is up already counts towards the next one.
void InterstitialPacing::OnInterstitialShown(double) {
    anyInterstitialShown_ = true;
    gamesSinceInterstitial_ = 0;
}

void InterstitialPacing::OnInterstitialClosed(double now) { lastInterstitialClosed_ = now; }

void InterstitialPacing::OnRewardedVideoClosed(double now) { lastRewardedClosed_ = now; }

void InterstitialPacing::OnGameFinished() { ++gamesSinceInterstitial_; }

}  // namespace tp
