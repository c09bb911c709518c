/*
 * Stands in for a real SDK by storing each call and then answering from the script. Methods that
 * take a callback record first and answer afterwards, so calls made from inside a callback land
 * after the one that triggered them. Only advertisement callbacks can be deferred: they collect in
 * `pending_` until CompletePending() runs them. Nothing here stamps a time, so stored calls keep t
 * = 0.
 */
#include "platform/publisher/RecordingPublisherSdk.h"

namespace tp {

void RecordingPublisherSdk::ShowBanner(Callback onShown) {
    Record(PublisherCall::ShowBanner(bool(onShown)));
    if (onShown) onShown();
}

void RecordingPublisherSdk::ShowInterstitial(Callback onComplete, bool ignoreConditions,
                                             std::optional<std::string> placement) {
    // Must come before the callback is moved from, since the record notes whether one was given.
    Record(PublisherCall::ShowInterstitial(bool(onComplete), ignoreConditions, placement));
    // An ad without a callback is recorded but never held, so PendingCount() does not count it.
    if (!onComplete) return;
    if (script_.holdAds) pending_.push_back(std::move(onComplete));
    else onComplete();
}

void RecordingPublisherSdk::ShowRewardedVideo(RewardCallback onComplete, std::optional<std::string> placement) {
    Record(PublisherCall::ShowRewardedVideo(bool(onComplete), placement));
    if (!onComplete) return;
    // Checked before `holdAds`, so an unavailable video answers at once even while ads are held.
    if (!script_.rewardedAvailable) {
        onComplete(false);
        return;
    }
    // The outcome is fixed when the video is asked for, as a real one would be decided by the player.
    const bool rewarded = script_.rewardedResult;
    // `rewarded` is captured by value, so changing the script while the ad is held does not alter
    // its outcome. The wrapper also fits the bool callback into the argument-free queue shared
    // with interstitials.
    if (script_.holdAds) pending_.push_back([cb = std::move(onComplete), rewarded] { cb(rewarded); });
    else onComplete(rewarded);
}

bool RecordingPublisherSdk::IsRewardedVideoAvailable() {
    // The query is itself a recorded call, so polling it adds to Calls() and Count().
    Record(PublisherCall::IsRewardedVideoAvailable());
    return script_.rewardedAvailable;
}

void RecordingPublisherSdk::SetInterstitialConditions(const InterstitialConditions& conditions) {
    Record(PublisherCall::SetInterstitialConditions(conditions));
}

void RecordingPublisherSdk::GameStarted(const std::string& level, const EventProperties& properties) {
    Record(PublisherCall::GameStarted(level, properties));
}

void RecordingPublisherSdk::GameFinished(bool won, float score, const std::string& level,
                                         const EventProperties& properties) {
    Record(PublisherCall::GameFinished(won, score, level, properties));
}

void RecordingPublisherSdk::RequestConsentApplies(ConsentCallback onAnswer) {
    Record(PublisherCall::RequestConsentApplies(bool(onAnswer)));
    if (onAnswer) onAnswer(script_.consentApplies);
}

void RecordingPublisherSdk::ShowConsentBanner() { Record(PublisherCall::ShowConsentBanner()); }

void RecordingPublisherSdk::ShowConsentSettings(Callback onClosed) {
    Record(PublisherCall::ShowConsentSettings(bool(onClosed)));
    if (onClosed) onClosed();
}

void RecordingPublisherSdk::ShowCrossPromotion(Callback onSuccess, Callback onFailure) {
    Record(PublisherCall::ShowCrossPromotion(bool(onSuccess), bool(onFailure)));
    // The scripted outcome is success in every case; `onFailure` is recorded as present but not
    // called.
    if (onSuccess) onSuccess();
}

void RecordingPublisherSdk::HideCrossPromotion() { Record(PublisherCall::HideCrossPromotion()); }
void RecordingPublisherSdk::ShowAppRater() { Record(PublisherCall::ShowAppRater(false)); }
void RecordingPublisherSdk::ShowCohortDebugMenu() { Record(PublisherCall::ShowCohortDebugMenu()); }

std::vector<std::string> RecordingPublisherSdk::CallNames() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& call : calls_) names.push_back(call.name);
    return names;
}

int RecordingPublisherSdk::Count(std::string_view name) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& call : calls_) n += call.name == name;
    return n;
}

// Searches from the newest call back. The pointer refers into `calls_`, so a later recorded call
// or Clear() can invalidate it; copy what is needed first.
const PublisherCall* RecordingPublisherSdk::Last(std::string_view name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

int RecordingPublisherSdk::CompletePending() {
    // Ads asked for by these callbacks stay held for the next call, so a callback
    // that asks for another ad cannot loop here.
    std::vector<std::function<void()>> due;
    // Swapping also keeps the loop valid, as callbacks may append to `pending_` while `due` stays
    // fixed. With two held ads, where the first callback asks for another held one, this returns 2
    // and leaves one pending.
    due.swap(pending_);
    for (auto& callback : due) callback();
    return int(due.size());
}

}  // namespace tp
