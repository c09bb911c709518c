/*
 * Keeps one list of role and button pairs for a scene. Add appends to it, and Get filters it by
 * role, so one role can hold several buttons.
 */
#include "content/screens/ScreenButtons.h"

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"

namespace tp {

ScreenButtons& ScreenButtons::Of(Scene& scene) { return scene.GetSystem<ScreenButtons>(); }

Button* ScreenButtons::Add(ScreenButton role, Button* button) {
    // A null button is not entered, yet it is still returned. Nothing looks for duplicates, so a
    // button entered twice comes back twice from Get.
    if (button) buttons_.emplace_back(role, button);
    return button;
}

std::vector<Button*> ScreenButtons::Get(ScreenButton role) const {
    std::vector<Button*> out;
    // Entries whose button is gone are skipped but stay in the list.
    for (const auto& [r, ref] : buttons_)
        if (r == role)
            if (Button* b = ref.get()) out.push_back(b);
    return out;
}

const char* ScreenButtons::Key(ScreenButton role) {
    switch (role) {
        case ScreenButton::Ok: return "OK";
        case ScreenButton::Play: return "PlayButton";
        case ScreenButton::TripleCoins: return "X3Button";
        case ScreenButton::Continue: return "Continue";
        case ScreenButton::NoThanks: return "NoThanks";
        case ScreenButton::DialogClose: return "Close";
        case ScreenButton::Settings: return "SettingsButton";
        case ScreenButton::HapticToggle: return "HapticToggle";
        case ScreenButton::SettingsClose: return "SettingsClose";
        case ScreenButton::Pause: return "PauseButton";
        case ScreenButton::Resume: return "Resume";
    }
    // Reached only by a value outside the enumeration, as each role has its case above.
    return "";
}

}  // namespace tp
