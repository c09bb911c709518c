#pragma once
// The buttons that take a player from screen to screen, by what they do. The screen
// builders enter each as they make it (and the program's own cards theirs); the
// autopilot and the browser page's probe look them up here, never by an object's name.
// A scene system: it belongs to the scene and goes with it at every reload.
#include <utility>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneSystem.h"

namespace tp {

class Button;
class Scene;

enum class ScreenButton {
    Ok,           ///< a first-merge pop-up's or the reward screen's OK
    Play,         ///< the home screen's Play
    TripleCoins,  ///< the win screen's triple-coins video
    Continue,     ///< the lose screen's Continue
    NoThanks,     ///< the win screen's refusal of the video
    DialogClose,  ///< the close of the publisher's dialogs (the rate-us card)
    Settings,       ///< the home screen's Settings
    HapticToggle,   ///< the home settings panel's haptics switch
    SettingsClose,  ///< the home settings panel's close
    Pause,          ///< the match's Pause
    Resume,         ///< the pause card's Resume
};

class ScreenButtons : public SceneSystem {
public:
    explicit ScreenButtons(Scene&) {}
    /// The table of `scene`, made on first use.
    static ScreenButtons& Of(Scene& scene);

    /// Enters `button` under `role`; returns it.
    Button* Add(ScreenButton role, Button* button);
    /// The buttons of `role` still alive, in the order they were entered.
    std::vector<Button*> Get(ScreenButton role) const;
    /// The role's name in the page's probe ("PlayButton", "OK", ...).
    static const char* Key(ScreenButton role);

private:
    std::vector<std::pair<ScreenButton, Ref<Button>>> buttons_;
};

}  // namespace tp
