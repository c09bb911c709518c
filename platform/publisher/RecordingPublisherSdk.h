#pragma once
// A publisher SDK for tests: keeps every call in order, with the same names and
// arguments the events file uses, and answers from a script.
//
// Answers come at once, except advertisements while `holdAds` is set: their
// callbacks wait for CompletePending(), so a test can look at the game while
// an ad is "on screen".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/publisher/PublisherCall.h"
#include "platform/publisher/PublisherSdk.h"

namespace tp {

class RecordingPublisherSdk : public PublisherSdk {
public:
    struct Script {
        bool rewardedResult = true;     // what a shown rewarded video reports
        bool rewardedAvailable = true;  // availability; an unavailable video reports false at once
        bool consentApplies = false;
        bool holdAds = false;           // hold ad callbacks until CompletePending()
        std::string cohort;             // PlayerCohort()
    };

    RecordingPublisherSdk() = default;
    explicit RecordingPublisherSdk(Script script) : script_(std::move(script)) {}

    void ShowBanner(Callback onShown = {}) override;
    void ShowInterstitial(Callback onComplete = {}, bool ignoreConditions = false,
                          std::optional<std::string> placement = std::nullopt) override;
    void ShowRewardedVideo(RewardCallback onComplete, std::optional<std::string> placement = std::nullopt) override;
    bool IsRewardedVideoAvailable() override;
    void SetInterstitialConditions(const InterstitialConditions& conditions) override;
    void GameStarted(const std::string& level, const EventProperties& properties = {}) override;
    void GameFinished(bool won, float score, const std::string& level,
                      const EventProperties& properties = {}) override;
    void RequestConsentApplies(ConsentCallback onAnswer) override;
    void ShowConsentBanner() override;
    void ShowConsentSettings(Callback onClosed = {}) override;
    void ShowCrossPromotion(Callback onSuccess = {}, Callback onFailure = {}) override;
    void HideCrossPromotion() override;
    void ShowAppRater() override;
    void ShowCohortDebugMenu() override;
    std::string PlayerCohort() override { return script_.cohort; }

    /// The script; changes apply to the calls that follow.
    Script& script() { return script_; }

    /// Every call so far, in order (PlayerCohort is a query and is not kept).
    const std::vector<PublisherCall>& Calls() const { return calls_; }
    /// The names of Calls(), in order.
    std::vector<std::string> CallNames() const;
    /// How many calls had this name.
    int Count(std::string_view name) const;
    /// The latest call with this name, or nullptr.
    const PublisherCall* Last(std::string_view name) const;
    /// Forgets the calls (held ads stay held).
    void Clear() { calls_.clear(); }

    /// Ad callbacks waiting because of `holdAds`.
    std::size_t PendingCount() const { return pending_.size(); }
    /// Runs the held ad callbacks in the order the ads were asked for; ads asked for
    /// meanwhile stay held. Returns how many ran.
    int CompletePending();

private:
    void Record(PublisherCall call) { calls_.push_back(std::move(call)); }

    Script script_;
    std::vector<PublisherCall> calls_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace tp
