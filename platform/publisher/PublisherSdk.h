#pragma once
// The publisher SDK as the game sees it: advertisements, analytics events,
// consent, cross promotion, the app rater and the player's cohort.
//
// Everything runs on the scene's thread. Callbacks may come at once, from inside
// the call that asked for them, or later from the SDK's per-frame tick; a caller
// must be ready for both. An interstitial's completion callback always comes,
// including when no advertisement is shown.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/publisher/InterstitialConditions.h"

namespace tp {

class PublisherSdk {
public:
    using Callback = std::function<void()>;
    /// Receives whether the player earned the reward.
    using RewardCallback = std::function<void(bool rewarded)>;
    /// Receives whether consent rules apply to this player.
    using ConsentCallback = std::function<void(bool applies)>;
    /// Extra analytics properties of a game event.
    using EventProperties = std::map<std::string, std::string>;

    virtual ~PublisherSdk() = default;

    /// Shows the banner; `onShown` (optional) is called once it is up.
    virtual void ShowBanner(Callback onShown = {}) = 0;
    /// Asks for an interstitial. `onComplete` (optional) is always called exactly once:
    /// at once when none is shown (pacing, another ad showing), else when it closes.
    /// `ignoreConditions` skips the display conditions; `placement` names the spot.
    virtual void ShowInterstitial(Callback onComplete = {}, bool ignoreConditions = false,
                                  std::optional<std::string> placement = std::nullopt) = 0;
    /// Asks for a rewarded video; `onComplete` gets true only when it was watched to the end.
    virtual void ShowRewardedVideo(RewardCallback onComplete,
                                   std::optional<std::string> placement = std::nullopt) = 0;
    /// Whether a rewarded video could be shown now.
    virtual bool IsRewardedVideoAvailable() = 0;
    /// Replaces the interstitial display conditions; the SDK applies them itself.
    virtual void SetInterstitialConditions(const InterstitialConditions& conditions) = 0;
    /// Analytics: a game (match) started at `level` (text).
    virtual void GameStarted(const std::string& level, const EventProperties& properties = {}) = 0;
    /// Analytics: a game finished; also counts towards the games-between condition.
    virtual void GameFinished(bool won, float score, const std::string& level,
                              const EventProperties& properties = {}) = 0;
    /// Asks whether consent rules apply; `onAnswer` may come at once.
    virtual void RequestConsentApplies(ConsentCallback onAnswer) = 0;
    /// Shows the consent banner where consent applies.
    virtual void ShowConsentBanner() = 0;
    /// Opens the consent settings; `onClosed` (optional) is called when they close.
    virtual void ShowConsentSettings(Callback onClosed = {}) = 0;
    /// Shows the cross promotion; either callback (optional) reports the outcome.
    virtual void ShowCrossPromotion(Callback onSuccess = {}, Callback onFailure = {}) = 0;
    /// Hides the cross promotion (no effect when hidden).
    virtual void HideCrossPromotion() = 0;
    /// Tries to show the app rater; the SDK decides whether it really appears.
    virtual void ShowAppRater() = 0;
    /// Opens the debug menu that picks the player cohort (for testers).
    virtual void ShowCohortDebugMenu() = 0;
    /// The player's cohort name; empty when the player is in none. Not an analytics call.
    virtual std::string PlayerCohort() = 0;

    /// The calling thread's SDK: the installed one, else a headless local SDK that
    /// completes every advertisement at once and writes no events.
    static PublisherSdk& Instance();
    /// Installs `sdk` for the calling thread (nullptr restores the default); the caller
    /// keeps ownership and must uninstall it before destroying it. Returns the previous one.
    static PublisherSdk* SetInstance(PublisherSdk* sdk);
};

}  // namespace tp
