// The in-match layer.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

void BuildInMatchLayer(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    ScoreManager& sm = ctx.sm;
    Transform* root = ctx.root;
    const auto& coin = ctx.coin;
    auto* inMatch = ui.Stretch("InMatch", root);
    g.GamePlayScreenObjectV15 = inMatch->gameObject();
    auto* pill = ui.Panel("MatchCoins", inMatch, {0, 1}, {150, -330}, {250, 84}, kPanel);
    ui.Picture("Coin", pill->transform(), {0, 0.5f}, {45, 0}, {56, 56}, coin);
    sm.CurrenLevelScoreText.push_back(ui.Label("Amount", pill->transform(), {0.5f, 0.5f}, {25, 0}, {160, 70}, "+0",
                                               kLabel, kGold, FontStyle::Bold));
    fe.restart = ui.MakeButton("RestartButton", inMatch, {1, 1}, {-130, -330}, {220, 84}, "Restart", false, kLabel);
    Hide(inMatch);
}

}  // namespace tp::screens
