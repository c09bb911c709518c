// The reward progress screen, the black cover and the loading cover.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {
void BuildRewardAndCovers(ScreenContext& ctx) {
    auto& ui = ctx.ui;
    auto& fe = ctx.fe;
    auto& g = ctx.g;
    auto& root = ctx.root;
    auto& B = ctx.B;
    auto& T = ctx.T;
    auto* reward = ui.Cover("RewardScreen", root, kPanel);
    g.RewardUIScreen = reward->gameObject();
    ui.Label("Caption", reward->transform(), B("reward.Caption"), T("reward.Caption"), kTitle, kGold,
             FontStyle::Bold);
    Image* bar = ui.Panel("Bar", reward->transform(), B("reward.Bar"), kField);
    Image* fill = ui.Panel("Fill", bar->transform(), B("reward.Fill"), kGreen);
    fill->type = ImageType::Filled;
    fill->setFillAmount(0);
    Text* percent = ui.Label("Percent", reward->transform(), B("reward.Percent"), T("reward.Percent"), kHeadline,
                             kText, FontStyle::Bold);
    fe.rewardOk = ui.MakeButton("OK", reward->transform(), B("reward.OK"), T("reward.OK"), true);
    fe.rewardUseNow = ui.MakeButton("UseNow", reward->transform(), B("reward.UseNow"), T("reward.UseNow"), false);
    RewardManager& rm = *fe.rewards;
    rm.ProgressBar = fill;
    rm.ProgressText = percent;
    rm.UseNowButton = fe.rewardUseNow->gameObject();
    Hide(rm.UseNowButton);
    Hide(reward);

    g.blackScreen = ui.Cover("BlackScreen", root, Color::black())->gameObject();
    Hide(g.blackScreen);

    // The loading cover fills the whole frame in the theme's colour; the screen fades
    // take it away at start-up and bring it back for the play button.
    g.LoadingFadeIn = ui.Cover("LoadingFadeIn", root, kInk)->gameObject();
}

}  // namespace tp::screens
