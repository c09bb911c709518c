// The reward progress screen, the black cover and the loading cover.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {
void BuildRewardAndCovers(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    Transform* root = ctx.root;
    auto* reward = ui.Cover("RewardScreen", root, kPanel);
    g.RewardUIScreen = reward->gameObject();
    ui.Label("Caption", reward->transform(), {0.5f, 0.5f}, {0, 420}, {900, 120}, "NEW OUTFIT", kTitle, kGold,
             FontStyle::Bold);
    Image* bar = ui.Panel("Bar", reward->transform(), {0.5f, 0.5f}, {0, 150}, {760, 70}, kField);
    Image* fill = ui.Panel("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {760, 70}, kGreen);
    fill->type = ImageType::Filled;
    fill->setFillAmount(0);
    fe.rewardOk = ui.MakeButton("OK", reward->transform(), {0.5f, 0.5f}, {0, -250}, {400, 150}, "OK", true);
    Hide(reward);

    g.blackScreen = ui.Cover("BlackScreen", root, Color::black())->gameObject();
    Hide(g.blackScreen);

    // The loading cover fills the whole frame in the theme's colour; the screen fades
    // take it away at start-up and bring it back for the play button.
    g.LoadingFadeIn = ui.Cover("LoadingFadeIn", root, kInk)->gameObject();
}

}  // namespace tp::screens
