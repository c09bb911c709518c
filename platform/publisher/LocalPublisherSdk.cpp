/*
 * Answers the game's publisher calls from local state. Requests are recorded in the event log,
 * then take the single ad slot, the single dialog slot or a plain flag. Tick moves the clock that
 * ads and interstitial pacing share, and ends headless ads; the window layer ends the others
 * through CloseOverlay. Both ways meet in FinishAd. The rate-us card passes from held to due to
 * open, and its history is saved after each win, grant and answer. Callbacks run synchronously,
 * inside the call that triggers them, so they may re-enter this object.
 */
#include "platform/publisher/LocalPublisherSdk.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/publisher/PublisherFile.h"
#include "platform/runtime/Log.h"

namespace tp {

LocalPublisherSdk::LocalPublisherSdk() : LocalPublisherSdk(Config{}) {}

// The later initializers read the member config_, because the parameter has been moved from by
// then. This relies on config_ being declared before cohortStore_ and pacing_.
LocalPublisherSdk::LocalPublisherSdk(Config config)
    : config_(std::move(config)), cohortStore_(config_.dataDir), pacing_(config_.conditions) {
    if (!config_.eventsFile.empty()) events_.Open(config_.eventsFile);
    std::string error;
    storedCohort_ = cohortStore_.Load(&error);
    if (!error.empty()) Log::Problem(error);
    if (!config_.dataDir.empty()) {
        raterFile_ = config_.dataDir / "rater.json";
        // The string is reused, so a cohort error left in it would be logged a second time as a
        // rater error.
        error.clear();
        if (auto json = publisher_file::Load(raterFile_, &error)) rater_.FromJson(*json);
        if (!error.empty()) Log::Problem(error);
    }
}

void LocalPublisherSdk::Record(PublisherCall call) {
    call.t = config_.gameSeconds ? config_.gameSeconds() : seconds_;
    events_.Write(call);
}

// --- advertisements -------------------------------------------------------------

void LocalPublisherSdk::ShowInterstitial(Callback onComplete, bool ignoreConditions,
                                         std::optional<std::string> placement) {
    Record(PublisherCall::ShowInterstitial(bool(onComplete), ignoreConditions, placement));
    std::optional<std::string> blocked;
    // ignoreConditions skips the pacing only; an ad already on screen still refuses the request.
    if (ad_) blocked = "an advertisement is already showing";
    else if (!ignoreConditions) blocked = pacing_.BlockedReason(seconds_);
    if (blocked) {
        Log::Debug("publisher: interstitial not shown (" + *blocked + ")");
        if (onComplete) onComplete();
        return;
    }
    // The game count restarts when the ad shows, while the delay to the next one starts in
    // FinishAd, when it closes.
    pacing_.OnInterstitialShown(seconds_);
    PendingAd ad;
    ad.kind = AdKind::Interstitial;
    ad.duration = config_.interstitialSeconds;
    ad.placement = std::move(placement);
    ad.onInterstitialDone = std::move(onComplete);
    StartAd(std::move(ad));
}

void LocalPublisherSdk::ShowRewardedVideo(RewardCallback onComplete, std::optional<std::string> placement) {
    Record(PublisherCall::ShowRewardedVideo(bool(onComplete), placement));
    if (ad_ || !config_.rewardedAvailable) {
        Log::Debug("publisher: rewarded video not available");
        if (onComplete) onComplete(false);
        return;
    }
    PendingAd ad;
    ad.kind = AdKind::RewardedVideo;
    ad.duration = config_.rewardedSeconds;
    ad.placement = std::move(placement);
    ad.onRewarded = std::move(onComplete);
    StartAd(std::move(ad));
}

bool LocalPublisherSdk::IsRewardedVideoAvailable() {
    Record(PublisherCall::IsRewardedVideoAvailable());
    return config_.rewardedAvailable && !ad_;
}

bool LocalPublisherSdk::AdsCloseThemselves(const PendingAd& ad) const {
    // With a duration of 0 this already holds in StartAd, so a headless ad finishes, callback
    // included, before the Show call returns.
    return config_.headless && ad.elapsed >= ad.duration;
}

void LocalPublisherSdk::StartAd(PendingAd ad) {
    Log::Debug(ad.kind == AdKind::Interstitial ? "publisher: interstitial shown" : "publisher: rewarded video shown");
    ad_ = std::move(ad);
    if (AdsCloseThemselves(*ad_)) FinishAd(true);
}

void LocalPublisherSdk::FinishAd(bool watchedToEnd) {
    // The ad is moved to a local and the slot emptied before any callback runs: a callback that
    // starts another ad refills ad_, and must not destroy the function being executed.
    PendingAd ad = std::move(*ad_);
    ad_.reset();
    if (ad.kind == AdKind::Interstitial) {
        pacing_.OnInterstitialClosed(seconds_);
        Log::Debug("publisher: interstitial closed");
        if (ad.onInterstitialDone) ad.onInterstitialDone();
    } else {
        pacing_.OnRewardedVideoClosed(seconds_);
        const bool rewarded = watchedToEnd && !config_.noReward;
        Log::Debug(rewarded ? "publisher: rewarded video closed, rewarded" : "publisher: rewarded video closed, not rewarded");
        if (ad.onRewarded) ad.onRewarded(rewarded);
    }
}

void LocalPublisherSdk::Tick(double realDt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps;
    // one bad value added to seconds_ would spoil every later delay.
    if (!(realDt > 0) || !std::isfinite(realDt)) return;
    seconds_ += realDt;
    // This runs before the ad's time is advanced, so a due card blocked by an ad that ends in this
    // tick normally opens on the next one.
    OpenDueRater();
    if (!ad_) return;
    ad_->elapsed += realDt;
    if (AdsCloseThemselves(*ad_)) FinishAd(true);
}

std::optional<LocalPublisherSdk::AdOverlay> LocalPublisherSdk::CurrentOverlay() const {
    if (!ad_) return std::nullopt;
    const double left = std::max(0.0, ad_->duration - ad_->elapsed);
    // For a 3-second rewarded video after 1 second, secondsLeft is 2 and closable is already true;
    // an interstitial becomes closable only at 0.
    return AdOverlay{ad_->kind, left, ad_->kind == AdKind::RewardedVideo || left <= 0, ad_->placement};
}

bool LocalPublisherSdk::CloseOverlay(bool byUser) {
    if (!ad_) return false;
    const bool watched = ad_->elapsed >= ad_->duration;
    if (byUser && ad_->kind == AdKind::Interstitial && !watched) return false;
    // A dismissal not made by the user counts as unwatched even when the time is up, so it never
    // rewards.
    FinishAd(byUser && watched);
    return true;
}

// --- pacing and analytics -------------------------------------------------------

void LocalPublisherSdk::SetInterstitialConditions(const InterstitialConditions& conditions) {
    Record(PublisherCall::SetInterstitialConditions(conditions));
    pacing_.SetConditions(conditions);
}

void LocalPublisherSdk::GameStarted(const std::string& level, const EventProperties& properties) {
    Record(PublisherCall::GameStarted(level, properties));
}

void LocalPublisherSdk::GameFinished(bool won, float score, const std::string& level,
                                     const EventProperties& properties) {
    Record(PublisherCall::GameFinished(won, score, level, properties));
    // Lost games count towards interstitial pacing too; only wins change the rater's history and
    // need a save.
    pacing_.OnGameFinished();
    if (won) {
        rater_.OnWin();
        SaveRater();
    }
}

// --- banner, consent, cross promotion, app rater --------------------------------

void LocalPublisherSdk::ShowBanner(Callback onShown) {
    Record(PublisherCall::ShowBanner(bool(onShown)));
    bannerVisible_ = true;
    if (onShown) onShown();
}

void LocalPublisherSdk::RequestConsentApplies(ConsentCallback onAnswer) {
    Record(PublisherCall::RequestConsentApplies(bool(onAnswer)));
    if (onAnswer) onAnswer(config_.consentApplies);
}

void LocalPublisherSdk::ShowConsentBanner() {
    Record(PublisherCall::ShowConsentBanner());
    if (config_.consentApplies) OpenDialog(DialogKind::ConsentBanner);
}

void LocalPublisherSdk::ShowConsentSettings(Callback onClosed) {
    Record(PublisherCall::ShowConsentSettings(bool(onClosed)));
    OpenDialog(DialogKind::ConsentSettings, std::move(onClosed));
}

void LocalPublisherSdk::ShowCrossPromotion(Callback onSuccess, Callback onFailure) {
    Record(PublisherCall::ShowCrossPromotion(bool(onSuccess), bool(onFailure)));
    crossPromotionVisible_ = true;
    if (onSuccess) onSuccess();
}

void LocalPublisherSdk::HideCrossPromotion() {
    Record(PublisherCall::HideCrossPromotion());
    crossPromotionVisible_ = false;
}

void LocalPublisherSdk::ShowAppRater() {
    const int64_t now = config_.wallSeconds
                            ? config_.wallSeconds()
                            : std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch()).count();
    // Grant comes before Record here because the event carries its result. A granted showing is
    // spent at once, so it is saved even though the card has yet to open.
    const bool shown = rater_.Grant(now);
    Record(PublisherCall::ShowAppRater(shown));
    if (!shown) return;
    SaveRater();
    // Asked from the result card: the card waits for the screen after it.
    raterHeld_ = true;
}

void LocalPublisherSdk::OnNewScreen() {
    if (!raterHeld_) return;
    raterHeld_ = false;
    raterDue_ = true;
    OpenDueRater();
}

void LocalPublisherSdk::OpenDueRater() {
    // Another dialog or an advertisement keeps the screen: the card waits its turn.
    if (!raterDue_ || dialog_ || ad_) return;
    raterDue_ = false;
    // The card may give way to another dialog and open again; the flag keeps that from being
    // counted twice. It is never cleared, as Grant allows one showing a session.
    if (!raterOpened_) {
        raterOpened_ = true;
        ++raterCardsOpened_;
        Log::Debug("publisher: rate-us card shown");
    }
    OpenDialog(DialogKind::AppRater);
}

bool LocalPublisherSdk::RateApp() {
    // An empty dialog_ compares unequal to any kind, so this also covers having no dialog open.
    if (dialog_ != DialogKind::AppRater) return false;
    AnswerRater(AppRaterPacing::Answer::Rate);
    dialog_.reset();  // answered: closing it now is no "Later"
    onDialogClosed_ = {};
    return true;
}

void LocalPublisherSdk::AnswerRater(AppRaterPacing::Answer answer) {
    rater_.OnAnswer(answer);
    SaveRater();
}

void LocalPublisherSdk::SaveRater() {
    if (raterFile_.empty()) return;
    std::string error;
    if (!publisher_file::Save(raterFile_, rater_.ToJson(), &error)) Log::Problem(error);
}

// --- dialogs and the cohort -----------------------------------------------------

void LocalPublisherSdk::OpenDialog(DialogKind kind, Callback onClosed) {
    if (dialog_ == DialogKind::AppRater && kind != DialogKind::AppRater) {
        // Not answered: it gives way to the other dialog and comes back after it.
        dialog_.reset();
        onDialogClosed_ = {};
        raterDue_ = true;
    }
    // Whatever dialog is still open is closed properly, its callback running before the new one
    // takes the slot. The rate-us card was removed above, since CloseDialog would have recorded a
    // "Later" for it.
    CloseDialog();
    // Headless, nobody could close an informational dialog, so it closes at once;
    // the cohort menu stays for the caller to answer with ChooseCohort.
    if (config_.headless && kind != DialogKind::CohortMenu) {
        // The automatic close counts as an answer, so in headless runs a card shown at win 3 holds
        // back the next until win 8 at the earliest.
        if (kind == DialogKind::AppRater) AnswerRater(AppRaterPacing::Answer::Later);
        if (onClosed) onClosed();
        return;
    }
    dialog_ = kind;
    onDialogClosed_ = std::move(onClosed);
}

std::optional<LocalPublisherSdk::Dialog> LocalPublisherSdk::CurrentDialog() const {
    if (!dialog_) return std::nullopt;
    Dialog dialog{*dialog_, {}, {}};
    if (*dialog_ == DialogKind::CohortMenu) {
        dialog.choices = CohortMenuChoices();
        // This is the stored choice, which can differ from PlayerCohort when the run has a cohort
        // flag.
        dialog.current = storedCohort_.value_or("");
    }
    return dialog;
}

bool LocalPublisherSdk::CloseDialog() {
    if (!dialog_) return false;
    if (dialog_ == DialogKind::AppRater) AnswerRater(AppRaterPacing::Answer::Later);
    // The callback is taken out and the slot cleared first, so a callback that opens a new dialog
    // does not have it wiped on return.
    Callback onClosed = std::move(onDialogClosed_);
    onDialogClosed_ = {};
    dialog_.reset();
    if (onClosed) onClosed();
    return true;
}

void LocalPublisherSdk::ShowCohortDebugMenu() {
    Record(PublisherCall::ShowCohortDebugMenu());
    OpenDialog(DialogKind::CohortMenu);
}

const std::vector<std::string>& LocalPublisherSdk::CohortMenuChoices() {
    static const std::vector<std::string> choices{std::string(kNoCohortChoice), "Better_Visual", "FS_Frequency",
                                                  "FS_Merge", "Easier_Diff", "Diff_Fever", "DiffFev_EasierDiff"};
    return choices;
}

bool LocalPublisherSdk::ChooseCohort(std::string_view choice) {
    const auto& choices = CohortMenuChoices();
    // An empty choice skips the lookup and, like "(none)", ends up stored as an empty name.
    if (!choice.empty() && std::find(choices.begin(), choices.end(), choice) == choices.end()) {
        Log::Problem("cohort debug menu: unknown cohort '" + std::string(choice) + "'");
        return false;
    }
    const std::string cohort = (choice == kNoCohortChoice) ? std::string() : std::string(choice);
    // Memory is updated before the file, so the choice holds for this run even when saving fails,
    // as it does without a data directory.
    storedCohort_ = cohort;
    std::string error;
    const bool saved = cohortStore_.Save(cohort, &error);
    if (!saved) Log::Problem(error + "; the cohort holds for this run only");
    if (dialog_ == DialogKind::CohortMenu) CloseDialog();
    Log::Debug("publisher: cohort set to '" + cohort + "'");
    if (config_.cohortFlag)
        Log::Debug("publisher: --cohort '" + *config_.cohortFlag + "' still applies to this run");
    return saved;
}

std::string LocalPublisherSdk::PlayerCohort() {
    // A flag that is set wins even if its value is empty, which then means no cohort whatever the
    // menu stored.
    if (config_.cohortFlag) return *config_.cohortFlag;
    return storedCohort_.value_or("");
}

}  // namespace tp
