// The 3-2-1 countdown.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

void ScreenBuilder::BuildCountdown() {
    auto* countdown = ui.OverField("Countdown", root);  // with the matching plates it follows
    // The digit stands on a disc of the panel colour: gold on the pale platforms reads badly.
    ScreenBox disc = box("countdown.Digit");
    disc.size = {disc.size.y + 20, disc.size.y + 20};
    ui.Panel("Disc", countdown, disc, kPanel, ImageShape::Circle)->raycastTarget = false;
    gameplay.cdown = ui.Label("Digit", countdown, box("countdown.Digit"), text("countdown.Digit"), 240, kGold, FontStyle::Bold);
    Hide(countdown);
}

}  // namespace tp::screens
