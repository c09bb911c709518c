/*
 * Draws a publisher SDK's advertisements, dialogs and banner on one canvas over the game, and
 * passes clicks back to the SDK. Awake builds the whole widget tree once. From then on Update
 * polls the SDK each frame and rewrites that tree, so the SDK stays the only holder of what is up
 * and for how long. An advertisement takes precedence over a dialog, both when drawing and when
 * handling a click on the shared close button. Only the cohort choice buttons are created and
 * destroyed later.
 */
#include "app/AdOverlayView.h"

#include <cmath>

#include "app/CardKit.h"
#include "content/Strings.h"
#include "content/screens/ScreenButtons.h"
#include "platform/publisher/LocalPublisherSdk.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

constexpr double kInterstitialClickAfter = 1.0;  // seconds before a click may close an interstitial

using card::kGold;
using card::kGreen;
using card::kInk;
using card::kSecondary;
using card::Panel;
using card::Rect;

// A plain centred label; the card sets its text as it changes.
Text* Label(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, int fontSize, Color c) {
    Text* t = Rect(s, name, parent, pos, size)->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = TextAnchor::MiddleCenter;
    // Labels let the pointer through, so a press on a button's text lands on the button's own
    // image beneath.
    t->raycastTarget = false;
    return t;
}

// The button goes on the same object as its panel image. The caption comes back through label so
// that the caller can change it later.
Button* MakeButton(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, Color fill, Text** label) {
    Image* img = Panel(s, name, parent, pos, size, fill);
    Button* b = img->gameObject()->AddComponent<Button>();
    *label = card::Bold(Label(s, "Label", img->transform(), {0, 0}, size, 44, kInk));
    return b;
}

}  // namespace

// Update uses the widgets without null checks, so they have to exist before its first call.
void AdOverlayView::Awake() { Build(); }

void AdOverlayView::Build() {
    Scene& s = *scene();
    canvas_ = gameObject()->AddComponent<Canvas>();
    canvas_->sortingOrder = 30000;  // above every screen of the game
    RectTransform* root = RectTransform::Of(gameObject());
    if (!root) root = gameObject()->AddComponent<RectTransform>();

    RectTransform* dim = Rect(s, "AdBlocker", transform(), {0, 0}, {0, 0});
    // Anchors on opposite corners with a zero size delta stretch the layer over its whole parent.
    dim->setAnchors({0, 0}, {1, 1});
    dim->setSizeDelta({0, 0});
    Image* dimImg = dim->gameObject()->AddComponent<Image>();
    dimImg->color = Color{0, 0, 0, 0.72f};
    blocker_ = dim->gameObject();

    // The card is a child of the blocker, so switching the blocker shows or hides both together.
    Transform* card = Panel(s, "AdCard", blocker_->transform(), {0, 0}, {900, 1100}, kInk)->transform();
    card_ = card->gameObject();
    title_ = card::Bold(Label(s, "Title", card, {0, 380}, {820, 120}, 72, Color::white()));
    body_ = Label(s, "Body", card, {0, 270}, {820, 100}, 44, kSecondary);
    // Registering under DialogClose lets code elsewhere find this button by role, as the autopilot
    // does to answer the rate-us card.
    close_ = ScreenButtons::Of(s).Add(ScreenButton::DialogClose,
                                      MakeButton(s, "Close", card, {0, -450}, {520, 150}, kGold, &closeLabel_));
    // One button closes every card, so the handler asks the SDK what is up at the moment of the
    // click. A rewarded video takes the click at any time, while an interstitial ignores it during
    // its first second.
    close_->onClick.Subscribe([this] {
        if (!sdk) return;
        if (auto ad = sdk->CurrentOverlay()) {
            if (ad->kind == LocalPublisherSdk::AdKind::RewardedVideo) sdk->CloseOverlay(true);
            else if (sdk->Seconds() - overlayStarted_ >= kInterstitialClickAfter) sdk->CloseOverlay(false);
        } else if (sdk->CurrentDialog()) {
            sdk->CloseDialog();
        }
    });

    // The rate-us card: five stars over Rate and Later (the close button).
    stars_ = Label(s, "Stars", card, {0, 60}, {820, 200}, 150, kGold);
    stars_->text = "\u2605\u2605\u2605\u2605\u2605";
    stars_->gameObject()->SetActive(false);
    Text* rateLabel = nullptr;
    rate_ = MakeButton(s, "Rate", card, {0, -250}, {520, 150}, kGreen, &rateLabel);
    rateLabel->text = W("ads.Rate");
    rate_->onClick.Subscribe([this] {
        if (sdk) sdk->RateApp();
    });
    rate_->gameObject()->SetActive(false);
    note_ = Label(s, "Placeholder", card, {0, -60}, {820, 200}, 40, kSecondary);
    note_->text = W("ads.Placeholder");
    note_->wrap = true;
    note_->gameObject()->SetActive(false);

    // The banner hangs from the root and not from the blocker, so it can show while no card is up.
    // Its anchors span the bottom edge and its pivot sits on that edge, giving a full-width strip
    // 120 units high.
    RectTransform* banner = Rect(s, "Banner", transform(), {0, 0}, {0, 120});
    banner->setAnchors({0, 0}, {1, 0});
    banner->setPivot({0.5f, 0});
    banner->setSizeDelta({0, 120});
    Image* bannerImg = banner->gameObject()->AddComponent<Image>();
    bannerImg->color = kSecondary;
    // Presses on the strip pass through to the game.
    bannerImg->raycastTarget = false;
    Label(s, "BannerText", banner->transform(), {0, 0}, {1000, 100}, 36, kInk)->text = W("ads.Banner");
    banner_ = banner->gameObject();
    banner_->SetActive(false);
    blocker_->SetActive(false);
}

const std::string& AdOverlayView::W(const char* key) {
    // The returned reference stays valid as more words are added, because map insertions do not
    // move existing entries.
    auto it = words_.find(key);
    if (it == words_.end()) it = words_.emplace(key, Tr(key)).first;
    return it->second;
}

std::string AdOverlayView::W(const char* key, const std::string& value) {
    // Works on a copy, so the cached template keeps its placeholder. Only the first {} is
    // replaced, and a text without one comes back unchanged.
    std::string s = W(key);
    if (auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, value);
    return s;
}

void AdOverlayView::ShowCard(bool on) {
    if (blocker_->activeSelf() != on) blocker_->SetActive(on);
}

void AdOverlayView::SetChoices(const std::vector<std::string>& choices) {
    // Update calls this every frame. Without this check the buttons would be rebuilt each time,
    // and a press could lose its button before the release.
    if (choices == shownChoices_) return;
    for (GameObject* go : choiceButtons_) scene()->Destroy(go);
    choiceButtons_.clear();
    shownChoices_ = choices;
    for (size_t i = 0; i < choices.size(); ++i) {
        Text* label = nullptr;
        // Rows go downwards 85 units apart: the first at 170, the second at 85, the third at 0. At
        // 76 high, they leave a gap of 9.
        Button* b = MakeButton(*scene(), "Choice", card_->transform(), {0, 170 - float(i) * 85}, {700, 76},
                               kSecondary, &label);
        label->fontSize = 36;
        label->text = choices[i];
        // The handler keeps its own copy, since it runs long after the caller's list may be gone.
        std::string choice = choices[i];
        b->onClick.Subscribe([this, choice] {
            if (sdk) sdk->ChooseCohort(choice);
        });
        choiceButtons_.push_back(b->gameObject());
    }
}

void AdOverlayView::Update() {
    if (!sdk) return;
    const auto dialog = sdk->CurrentDialog();
    // These switches come before the branches below, which return early. An advertisement over the
    // rate-us dialog hides the stars and the Rate button until it ends.
    const bool rater = !sdk->CurrentOverlay() && dialog && dialog->kind == LocalPublisherSdk::DialogKind::AppRater;
    if (stars_->gameObject()->activeSelf() != rater) stars_->gameObject()->SetActive(rater);
    if (rate_->gameObject()->activeSelf() != rater) rate_->gameObject()->SetActive(rater);
    const bool ad = sdk->CurrentOverlay().has_value();
    if (note_->gameObject()->activeSelf() != ad) note_->gameObject()->SetActive(ad);
    if (banner_->activeSelf() != sdk->BannerVisible()) banner_->SetActive(sdk->BannerVisible());

    if (auto ad = sdk->CurrentOverlay()) {
        // A negative value means no advertisement is being timed, so only the first frame of one
        // records its start. With a start at 12.0, a click at 12.6 does nothing and one at 13.0
        // closes it.
        if (overlayStarted_ < 0) overlayStarted_ = sdk->Seconds();
        ShowCard(true);
        SetChoices({});
        // Rounds up, so 4.2 seconds left reads 5 and the count reaches 0 only when the time is up.
        const int left = int(std::ceil(std::max(0.0, ad->secondsLeft)));
        if (ad->kind == LocalPublisherSdk::AdKind::Interstitial) {
            // It closes by itself when its time is up.
            if (ad->secondsLeft <= 0) {
                sdk->CloseOverlay(false);
                overlayStarted_ = -1;
                ShowCard(false);
                return;
            }
            title_->text = W("ads.Interstitial");
            body_->text = W("ads.InterstitialBody", std::to_string(left));
            // Uses the same test as the click handler, so the caption changes to Close just when a
            // click starts to work.
            closeLabel_->text = sdk->Seconds() - overlayStarted_ >= kInterstitialClickAfter ? W("ads.Close") : std::string("...");
        } else {
            title_->text = W("ads.Rewarded");
            // At zero this card stays up, now offering Collect, until the player clicks.
            if (ad->secondsLeft > 0) {
                body_->text = W("ads.RewardedBody", std::to_string(left));
                closeLabel_->text = W("ads.CloseNoReward");
            } else {
                body_->text = W("ads.RewardEarned");
                closeLabel_->text = W("ads.Collect");
            }
        }
        return;
    }
    // Clears the start time so that the next advertisement gets its own first second.
    overlayStarted_ = -1;
    if (auto d = sdk->CurrentDialog()) {
        ShowCard(true);
        switch (d->kind) {
            case LocalPublisherSdk::DialogKind::CohortMenu:
                title_->text = W("ads.Cohort");
                body_->text = W("ads.CohortNow", d->current.empty() ? std::string(LocalPublisherSdk::kNoCohortChoice) : d->current);
                SetChoices(d->choices);
                closeLabel_->text = W("ads.Cancel");
                break;
            case LocalPublisherSdk::DialogKind::ConsentBanner:
            case LocalPublisherSdk::DialogKind::ConsentSettings:
                title_->text = W("ads.Privacy");
                body_->text = W("ads.PrivacyBody");
                // Removes cohort buttons that an earlier dialog may have left on the shared card.
                SetChoices({});
                closeLabel_->text = W("ads.OK");
                break;
            case LocalPublisherSdk::DialogKind::AppRater:
                title_->text = W("ads.RateTitle");
                body_->text = W("ads.RateBody");
                SetChoices({});
                closeLabel_->text = W("ads.Later");
                break;
        }
        return;
    }
    SetChoices({});
    ShowCard(false);
}

}  // namespace tp
