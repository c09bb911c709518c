/*
 * Builds the pause overlay once, in Awake, and from then on only switches its parts on and off: a
 * dimmed blocker that holds the main card, the settings page and the how-to-play page. Presses
 * leave through callbacks such as onResume and onVolume, and the texts of the settings come back
 * through valueText in Refresh. Two flags remember that a page was opened directly, so that
 * closing it resumes the game instead of going back a page. The public calls return early while
 * Awake has not yet built the blocker.
 */
#include "app/PauseCard.h"

#include "app/CardKit.h"
#include "app/HowToPlayPage.h"
#include "content/Strings.h"
#include "content/screens/ScreenButtons.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

using card::Bold;
using card::kGold;
using card::kInk;
using card::kPanel;
using card::kRaised;
using card::kSecondary;
using card::Label;
using card::Panel;
using card::Rect;

// A panel with a button on it and a bold label, inset by 12 units left and right and 6 above and
// below. labelOut hands the label back for buttons whose text or font changes later.
Button* MakeButton(Scene& s, const char* name, Transform* parent, Vec2 pos, Vec2 size, bool primary,
                   const std::string& label, Text** labelOut = nullptr) {
    Image* img = Panel(s, name, parent, pos, size, primary ? kGold : kRaised);
    Button* b = img->gameObject()->AddComponent<Button>();
    b->setTargetGraphic(img);
    Text* t = Label(s, "Label", img->transform(), {0, 0}, {size.x - 24, size.y - 12}, 44,
                    primary ? kInk : Color::white(), label);
    Bold(t);
    if (labelOut) *labelOut = t;
    return b;
}

}  // namespace

// Fills the port, builds the three pages and ends with the card hidden. The callbacks are tested
// at the press, not here, so they may be set after Awake.
void PauseCard::Awake() {
    FillPort<PausePort>(this);
    Scene& s = *scene();
    gameObject()->AddComponent<Canvas>()->sortingOrder = 29000;  // over the game, under advertisements
    if (!RectTransform::Of(gameObject())) gameObject()->AddComponent<RectTransform>();

    RectTransform* dim = Rect(s, "PauseBlocker", transform(), {0, 0}, {0, 0});
    dim->setAnchors({0, 0}, {1, 1});
    dim->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    // The pages are all children of this object, so switching it shows or hides the whole card.
    blocker_ = dim->gameObject();

    // First page.
    Transform* card = Panel(s, "PauseCard", blocker_->transform(), {0, 0}, {760, 820}, kPanel)->transform();
    mainPage_ = card->gameObject();
    titleLabel_ = Bold(Label(s, "Title", card, {0, 290}, {680, 120}, 72, Color::white(), Tr("pause.Title")))->gameObject();
    keysLabel_ = Label(s, "Keys", card, {0, 200}, {680, 60}, 36, kSecondary, Tr("pause.Keys"))->gameObject();
    resume_ = ScreenButtons::Of(s).Add(ScreenButton::Resume,
                                       MakeButton(s, "Resume", card, {0, 60}, {520, 150}, true, Tr("pause.Resume")));
    settings_ = MakeButton(s, "Settings", card, {0, -120}, {520, 130}, false, Tr("pause.Settings"));
    home_ = MakeButton(s, "Home", card, {0, -290}, {520, 130}, false, Tr("pause.Home"));
    resume_->onClick.Subscribe([this] { if (onResume) onResume(); });
    settings_->onClick.Subscribe([this] { ShowSettings(true); });
    home_->onClick.Subscribe([this] { if (onHome) onHome(); });

    // Settings page.
    Transform* page = Panel(s, "PauseSettings", blocker_->transform(), {0, 0}, {900, 1100}, kPanel)->transform();
    settingsPage_ = page->gameObject();
    Bold(Label(s, "Title", page, {0, 440}, {800, 110}, 72, Color::white(), Tr("pause.SettingsTitle")));
    // One volume row: caption, less, value, more. The lambda itself captures by reference, but the
    // click handlers outlive Awake and so take only `this` and a copy of `music`. A press passes
    // on a change of 0.1, not a new volume, and Refresh then reads back what it became.
    auto stepper = [&](const char* name, float y, bool music, Text** value) {
        Label(s, name, page, {-200, y}, {380, 90}, 44, Color::white(), Tr(music ? "pause.Music" : "pause.Effects"));
        MakeButton(s, "Less", page, {40, y}, {110, 100}, false, "-")->onClick.Subscribe([this, music] {
            if (onVolume) onVolume(music, -0.1f);
            Refresh();
        });
        *value = Bold(Label(s, "Value", page, {180, y}, {160, 90}, 44, kGold, ""));
        MakeButton(s, "More", page, {320, y}, {110, 100}, false, "+")->onClick.Subscribe([this, music] {
            if (onVolume) onVolume(music, +0.1f);
            Refresh();
        });
    };
    stepper("MusicCaption", 300, true, &music_);
    stepper("EffectsCaption", 180, false, &effects_);
    // The language the texts are shown in, named in itself; a press switches it.
    languageButton_ = MakeButton(s, "Language", page, {0, 60}, {780, 100}, false, Tr("pause.Language"),
                                 &language_);
    languageButton_->onClick.Subscribe([this] {
        if (onLanguage) onLanguage();
    });
    // The label starts empty because it shows a state; Refresh writes it. The next two buttons do
    // the same.
    fullscreenButton_ = MakeButton(s, "Fullscreen", page, {0, -60}, {780, 100}, false, "", &fullscreen_);
    fullscreenButton_->onClick.Subscribe([this] {
        if (onFullscreen) onFullscreen();
        Refresh();
    });
    focusButton_ = MakeButton(s, "FocusPause", page, {0, -180}, {780, 100}, false, "", &focus_);
    focusButton_->onClick.Subscribe([this] {
        if (onFocusPause) onFocusPause();
        Refresh();
    });
    language_->fontSize = fullscreen_->fontSize = focus_->fontSize = 36;
    // Two presses: the first turns the button red and says what will go.
    reset_ = MakeButton(s, "ResetProgress", page, {0, -300}, {780, 100}, false, "", &resetLabel_);
    resetLabel_->fontSize = 36;
    reset_->onClick.Subscribe([this] {
        if (!resetAsked_) {
            // Only arms the button; Refresh turns it red. ShowSettings clears the flag, so leaving
            // the page and coming back asks again from the start.
            resetAsked_ = true;
            Refresh();
            return;
        }
        resetAsked_ = false;
        if (onReset) onReset();
    });
    hintLabel_ = Label(s, "Hint", page, {0, -390}, {800, 50}, 32, kSecondary, Tr("pause.Hint"))->gameObject();
    howTo_ = MakeButton(s, "HowToPlay", page, {-200, -475}, {370, 100}, false, Tr("howto.Open"));
    howTo_->onClick.Subscribe([this] { ShowHowToPlay(true); });
    MakeButton(s, "Back", page, {200, -475}, {370, 100}, true, Tr("pause.Back"))->onClick.Subscribe([this] {
        // Opened through ShowSettingsPage there is no main page to go back to, so Back resumes.
        if (settingsOnly_ && onResume) onResume();
        else ShowSettings(false);
    });

    // How to play: over the settings page, back to it when closed.
    howToPage_ = HowToPlayPage::Build(s, blocker_->transform(), [this] { ShowHowToPlay(false); }).root;

    settingsPage_->SetActive(false);
    blocker_->SetActive(false);
    // Applies a SetTouchPage call that came before the objects existed.
    if (touchPage_) SetTouchPage(true);
}

// May be called before Awake: the choice is stored, and Awake applies it. Both layouts are set in
// full, so it can be switched either way.
void PauseCard::SetTouchPage(bool on) {
    touchPage_ = on;
    if (!blocker_) return;
    // A phone has no keys and is always full screen: those texts go, and the buttons
    // below them close up.
    keysLabel_->SetActive(!on);
    hintLabel_->SetActive(!on);
    fullscreenButton_->gameObject()->SetActive(!on);
    auto place = [](Button* b, float y) {
        if (auto* rt = RectTransform::Of(b->gameObject())) rt->setAnchoredPosition({0, y});
    };
    // The focus button moves into the slot of the hidden fullscreen button, at -60. Reset follows
    // to -210, which leaves 50 units between the two 100-high buttons.
    place(focusButton_, on ? -60.0f : -180.0f);
    if (auto* rt = RectTransform::Of(titleLabel_)) rt->setAnchoredPosition({0, on ? 240.0f : 290.0f});
    place(reset_, on ? -210.0f : -300.0f);
    Refresh();
}

void PauseCard::OnDestroy() { EmptyPort<PausePort>(this); }

bool PauseCard::shown() const { return blocker_ && blocker_->activeSelf(); }

// Opening and closing both go back to the main page and forget a directly opened page, so the next
// opening does not inherit the last one's state.
void PauseCard::Show(bool on) {
    if (!blocker_) return;
    settingsOnly_ = howToOnly_ = false;
    ShowSettings(false);
    blocker_->SetActive(on);
}

void PauseCard::ShowSettingsPage() {
    if (!blocker_) return;
    blocker_->SetActive(true);
    ShowSettings(true);
    // Stays set until the next Show, so Back keeps resuming even after a visit to the how-to-play
    // page.
    settingsOnly_ = true;
}

void PauseCard::ShowHowToPlayPage() {
    if (!blocker_ || !howToPage_) return;
    blocker_->SetActive(true);
    // Switched off by hand, as ShowHowToPlay only swaps its page with the settings page.
    mainPage_->SetActive(false);
    ShowHowToPlay(true);
    howToOnly_ = true;
}

// Swaps the how-to-play and settings pages. If the page was opened directly, closing it calls
// onResume and returns before the swap, so the settings page does not appear.
void PauseCard::ShowHowToPlay(bool on) {
    if (!howToPage_) return;
    if (!on && howToOnly_) {
        howToOnly_ = false;
        if (onResume) onResume();
        return;
    }
    howToPage_->SetActive(on);
    settingsPage_->SetActive(!on);
    if (!on) Refresh();
}

bool PauseCard::howToPlayShown() const { return howToPage_ && howToPage_->activeSelf(); }

bool PauseCard::settingsShown() const { return settingsPage_ && settingsPage_->activeSelf(); }

// Leaves exactly one of the main and settings pages active and closes how-to-play over them. It
// also disarms a reset that was asked for once.
void PauseCard::ShowSettings(bool on) {
    resetAsked_ = false;
    if (howToPage_) howToPage_->SetActive(false);
    mainPage_->SetActive(!on);
    settingsPage_->SetActive(on);
    if (on) Refresh();
}

// Writes the current state into the labels; without valueText nothing changes, not even the reset
// button. Text and colour of that button both follow resetAsked_, so code that changes the flag
// has to call this for it to show. The labels must exist already.
void PauseCard::Refresh() {
    if (!valueText) return;
    music_->text = valueText("music");
    effects_->text = valueText("effects");
    fullscreen_->text = valueText("fullscreen");
    focus_->text = valueText("focus");
    resetLabel_->text = Tr(resetAsked_ ? "pause.ResetAsk" : "pause.Reset");
    if (auto* img = reset_->GetComponent<Image>()) img->color = resetAsked_ ? Color::Hex("#FF4D5E") : kRaised;
}

}  // namespace tp
