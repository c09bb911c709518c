// The 3-2-1 countdown.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

void BuildCountdown(ScreenContext& ctx) {
    auto& ui = ctx.ui;
    auto& g = ctx.g;
    auto& root = ctx.root;
    auto& B = ctx.B;
    auto& T = ctx.T;
    auto* countdown = ui.Stretch("Countdown", root);
    g.cdown = ui.Label("Digit", countdown, B("countdown.Digit"), T("countdown.Digit"), 340, kGold, FontStyle::Bold);
    Hide(countdown);
}

}  // namespace tp::screens
