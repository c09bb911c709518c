#pragma once
// The four interstitial display conditions the game may hand to the publisher SDK.

namespace tp {

/// Pacing limits for interstitials; a negative value means "no constraint".
struct InterstitialConditions {
    /// Seconds since the SDK started before the first interstitial may show.
    double delayBeforeFirstInterstitial = 60.0;
    /// Seconds from the close of one interstitial until the next may show.
    double delayBetweenInterstitials = 60.0;
    /// Finished games needed since the last interstitial (or since start, for the first).
    int gamesBetweenInterstitials = 2;
    /// Seconds from the close of a rewarded video until an interstitial may show.
    double delayBetweenRewardedVideoAndInterstitial = 30.0;

    bool operator==(const InterstitialConditions&) const = default;
};

}  // namespace tp
