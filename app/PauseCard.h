#pragma once
// The card of the program's own pause: while it is up the whole game stands still
// (PlayRun stops feeding time to the scene) and the card takes every press. It has
// two pages: Resume / Settings / Home, and the desktop settings (music and effects
// volume, language, fullscreen, pausing when the window loses focus, reset), which
// opens the how-to-play card. On a phone's page (`SetTouchPage`) the card has no key
// texts and no fullscreen switch, and the pause is "when the page is hidden".
//
// The card only shows and reports; what a choice does is the owner's (callbacks).
#include <functional>
#include <string>

#include "content/PausePort.h"
#include "platform/runtime/Component.h"

namespace tp {

class Button;
class GameObject;
class Text;

class PauseCard : public Component, public PausePort {
public:
    std::function<void()> onResume;
    std::function<void()> onHome;
    /// A volume step: `music` or effects, by `delta` (-0.1 or +0.1).
    std::function<void(bool music, float delta)> onVolume;
    std::function<void()> onFullscreen;
    std::function<void()> onFocusPause;
    /// The language switch: the other language, at once.
    std::function<void()> onLanguage;
    /// The second press of "Reset progress" (the first only asks).
    std::function<void()> onReset;
    /// Texts of the settings page's values, asked for whenever the page is drawn anew.
    std::function<std::string(const std::string& what)> valueText;

    /// A screen's press asking for the pause (the card fills PausePort while it lives).
    std::function<void(PausePage)> onAskPause;

    void Awake() override;
    void OnDestroy() override;
    void AskPause(PausePage page) override {
        if (onAskPause) onAskPause(page);
    }

    /// The card of a touch page: no key hints, no fullscreen switch; the focus switch
    /// is the page-hidden one (its text is `valueText("focus")`, the owner's).
    void SetTouchPage(bool on);
    bool touchPage() const { return touchPage_; }

    bool shown() const;
    /// Shows the card on its first page, or hides it.
    void Show(bool on);
    /// Shows the card on its settings page.
    void ShowSettingsPage();
    /// Refreshes the values of the settings page.
    void Refresh();
    /// Opens the how-to-play card over the settings page, or closes it back to them.
    void ShowHowToPlay(bool on);
    /// Shows the card straight on the how-to-play card; closing it resumes.
    void ShowHowToPlayPage();
    bool howToPlayShown() const;
    bool settingsShown() const;

    // For tests and the keyboard: what the buttons do.
    Button* resume() const { return resume_; }
    Button* home() const { return home_; }
    Button* settings() const { return settings_; }
    Button* reset() const { return reset_; }
    Button* language() const { return languageButton_; }
    Button* howToPlay() const { return howTo_; }
    Button* fullscreen() const { return fullscreenButton_; }
    Button* focusPause() const { return focusButton_; }

private:
    void ShowSettings(bool on);

    GameObject* blocker_ = nullptr;
    GameObject* mainPage_ = nullptr;
    GameObject* settingsPage_ = nullptr;
    Button* resume_ = nullptr;
    Button* settings_ = nullptr;
    Button* home_ = nullptr;
    Text* music_ = nullptr;
    Text* effects_ = nullptr;
    Button* languageButton_ = nullptr;
    Text* language_ = nullptr;
    Text* fullscreen_ = nullptr;
    Text* focus_ = nullptr;
    GameObject* titleLabel_ = nullptr;
    GameObject* keysLabel_ = nullptr;
    GameObject* hintLabel_ = nullptr;
    Button* fullscreenButton_ = nullptr;
    Button* focusButton_ = nullptr;
    bool touchPage_ = false;
    Button* reset_ = nullptr;
    Text* resetLabel_ = nullptr;
    Button* howTo_ = nullptr;
    GameObject* howToPage_ = nullptr;
    bool resetAsked_ = false;
    bool settingsOnly_ = false;  // opened straight on the settings page: Back resumes
    bool howToOnly_ = false;     // opened straight on how to play: closing it resumes
};

}  // namespace tp
