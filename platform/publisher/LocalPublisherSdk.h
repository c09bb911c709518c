#pragma once
// The publisher SDK of this build: no network, no real advertisements.
//
// Advertisements are modelled as an on-screen overlay that the window layer
// draws and closes; in headless runs they close by themselves after a short
// time. Ads and pacing run on the SDK's own clock, advanced by Tick with the
// real (unscaled) frame time, because the game may set its time scale to 0
// while an ad is up. Menus and dialogs (cohort debug menu, consent, app rater)
// sit in a separate slot and never hold up an advertisement.
//
// The rate-us card is rationed as phone platforms ration theirs (AppRaterPacing)
// and never covers the result card it was asked from: a request that may show is
// held until the game puts up its next screen (OnNewScreen), then opens as soon as
// no other dialog or advertisement is up; a dialog opened over it sends it back to
// wait, unanswered.
//
// Pacing follows the interstitial display conditions: when they block, no ad
// shows and the completion callback comes at once. At most one advertisement
// shows at a time; a request made while one is up is answered at once (an
// interstitial completes, a rewarded video does not reward).
//
// Every call is written to the events file when one is configured. Callbacks
// still pending when the SDK is destroyed are dropped: the game they would
// call back into is gone by then.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/publisher/AppRaterPacing.h"
#include "platform/publisher/CohortStore.h"
#include "platform/publisher/InterstitialPacing.h"
#include "platform/publisher/PublisherCall.h"
#include "platform/publisher/PublisherEventLog.h"
#include "platform/publisher/PublisherSdk.h"

namespace tp {

class LocalPublisherSdk : public PublisherSdk {
public:
    struct Config {
        /// Headless: ads close by themselves when their time is up, dialogs other than
        /// the cohort menu close at once. In a window the player closes them.
        bool headless = true;
        /// `--cohort NAME`: overrides the cohort menu's stored choice for this run.
        std::optional<std::string> cohortFlag;
        /// Where `publisher.json` lives; empty keeps the menu's choice in memory only.
        std::filesystem::path dataDir;
        /// `--events FILE`; empty writes no events.
        std::filesystem::path eventsFile;
        /// `--no-reward`: rewarded videos never reward.
        bool noReward = false;
        /// `--consent`: whether consent rules apply to this player.
        bool consentApplies = false;
        /// Whether a rewarded video is ever available.
        bool rewardedAvailable = true;
        /// Seconds an interstitial runs before it may close; 0 in headless closes it at once.
        double interstitialSeconds = 2.0;
        /// Seconds a rewarded video must run to reward; 0 in headless closes it at once.
        double rewardedSeconds = 3.0;
        InterstitialConditions conditions;
        /// Game seconds for the events file's "t"; unset uses the SDK's own clock.
        std::function<double()> gameSeconds;
        /// Wall-clock Unix seconds for the rate-us card's yearly count; unset uses the system clock.
        std::function<int64_t()> wallSeconds;
    };

    enum class AdKind { Interstitial, RewardedVideo };
    /// The advertisement on screen, for the window layer to draw.
    struct AdOverlay {
        AdKind kind;
        double secondsLeft;  // until it may close (interstitial) or rewards (rewarded video)
        bool closable;       // whether the close button works now
        std::optional<std::string> placement;
    };

    enum class DialogKind { CohortMenu, ConsentBanner, ConsentSettings, AppRater };
    /// The dialog on screen; `choices` are the cohort menu's entries, `current` the cohort now.
    struct Dialog {
        DialogKind kind;
        std::vector<std::string> choices;
        std::string current;
    };

    /// The cohort menu's entry meaning "no cohort".
    static constexpr std::string_view kNoCohortChoice = "(none)";

    /// A headless SDK with no events file, no data directory and the default pacing.
    LocalPublisherSdk();
    /// Opens the events file and reads the stored cohort; failures are logged as errors.
    explicit LocalPublisherSdk(Config config);
    ~LocalPublisherSdk() override = default;
    LocalPublisherSdk(const LocalPublisherSdk&) = delete;
    LocalPublisherSdk& operator=(const LocalPublisherSdk&) = delete;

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
    std::string PlayerCohort() override;

    /// Advances the SDK clock by the real frame time; called once per frame by the app.
    /// Headless ads whose time is up close here, and their callbacks run from here.
    void Tick(double realDt);
    /// Seconds on the SDK's own clock since it was created.
    double Seconds() const { return seconds_; }

    /// The game has left the screens of the match that ended for a fresh screen (the
    /// scene reloaded): a rate-us card held back from the result card opens now.
    void OnNewScreen();
    /// Answers the rate-us card with "Rate" and closes it; closing it otherwise is "Later".
    bool RateApp();
    /// Rate-us cards that opened this session.
    int RaterCardsOpened() const { return raterCardsOpened_; }
    const AppRaterPacing& RaterPacing() const { return rater_; }

    /// The advertisement on screen, if any.
    std::optional<AdOverlay> CurrentOverlay() const;
    /// Closes the advertisement. `byUser` is the close button: it works on an interstitial
    /// only once its time is up and on a rewarded video at any time (rewarding only when
    /// watched to the end). Otherwise the ad is dismissed without reward. Returns whether
    /// an ad closed.
    bool CloseOverlay(bool byUser);

    /// The dialog on screen, if any.
    std::optional<Dialog> CurrentDialog() const;
    /// Closes the dialog (its callback, if any, runs). Returns whether one was open.
    bool CloseDialog();
    /// Picks an entry of the cohort menu (a cohort name, or "(none)" / "" for none), keeps
    /// it in `publisher.json` and closes the menu. An unknown name changes nothing. Returns
    /// false when the name is unknown or the file could not be written (the choice then
    /// holds for this run only).
    bool ChooseCohort(std::string_view choice);
    /// The cohort menu's entries: "(none)" then the cohort names the game knows.
    static const std::vector<std::string>& CohortMenuChoices();

    bool BannerVisible() const { return bannerVisible_; }
    bool CrossPromotionVisible() const { return crossPromotionVisible_; }
    /// False when the events file could not be opened or written.
    bool EventsOk() const { return events_.Ok(); }
    const InterstitialPacing& Pacing() const { return pacing_; }

private:
    struct PendingAd {
        AdKind kind = AdKind::Interstitial;
        double elapsed = 0;
        double duration = 0;
        std::optional<std::string> placement;
        Callback onInterstitialDone;
        RewardCallback onRewarded;
    };

    void Record(PublisherCall call);
    void StartAd(PendingAd ad);
    /// Closes the ad on screen and runs its callback after the state is settled,
    /// so the callback may ask for the next ad.
    void FinishAd(bool watchedToEnd);
    void OpenDialog(DialogKind kind, Callback onClosed = {});
    bool AdsCloseThemselves(const PendingAd& ad) const;
    void AnswerRater(AppRaterPacing::Answer answer);
    /// Opens the rate-us card when it is due and nothing else holds the screen.
    void OpenDueRater();
    void SaveRater();

    Config config_;
    PublisherEventLog events_;
    CohortStore cohortStore_;
    std::optional<std::string> storedCohort_;
    InterstitialPacing pacing_;
    double seconds_ = 0;
    std::optional<PendingAd> ad_;
    std::optional<DialogKind> dialog_;
    Callback onDialogClosed_;
    bool bannerVisible_ = false;
    bool crossPromotionVisible_ = false;
    AppRaterPacing rater_;
    std::filesystem::path raterFile_;  // empty: the history lives in memory only
    bool raterHeld_ = false;           // granted, waiting for the next screen
    bool raterDue_ = false;            // the next screen is up: opens once no dialog or ad is
    bool raterOpened_ = false;         // it has opened (it may give way and come back)
    int raterCardsOpened_ = 0;
};

}  // namespace tp
