#pragma once
// Decides whether an interstitial may show now, from the display conditions and
// the history of ads and finished games. Times are the SDK's own real-time clock,
// so a game that sets its time scale to 0 cannot stall or speed up its ads.
#include <optional>
#include <string>

#include "platform/publisher/InterstitialConditions.h"

namespace tp {

class InterstitialPacing {
public:
    explicit InterstitialPacing(InterstitialConditions conditions = {});

    /// Replaces the conditions; the history (last ads, games counted) is kept.
    void SetConditions(const InterstitialConditions& conditions);
    /// The conditions in force.
    const InterstitialConditions& Conditions() const { return conditions_; }

    /// Why an interstitial may not show at `now`, or nullopt when it may.
    std::optional<std::string> BlockedReason(double now) const;

    /// Records that an interstitial started showing; restarts the game count.
    void OnInterstitialShown(double now);
    /// Records that an interstitial closed; the between-interstitials delay runs from here.
    void OnInterstitialClosed(double now);
    /// Records that a rewarded video closed; the rewarded-to-interstitial delay runs from here.
    void OnRewardedVideoClosed(double now);
    /// Counts one finished game towards the games-between condition.
    void OnGameFinished();

    /// Finished games counted since the last interstitial was shown.
    int GamesSinceInterstitial() const { return gamesSinceInterstitial_; }

private:
    InterstitialConditions conditions_;
    bool anyInterstitialShown_ = false;
    std::optional<double> lastInterstitialClosed_;
    std::optional<double> lastRewardedClosed_;
    int gamesSinceInterstitial_ = 0;
};

}  // namespace tp
