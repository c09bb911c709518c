// The in-match layer.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/runtime/PauseRequest.h"

namespace tp::screens {

// Builds the layer seen during play: a coin pill, a restart button and a pause button, all under
// one stretched root that starts hidden. The pill's amount label joins sm.CurrenLevelScoreText,
// the list that the win and lose screens also add their labels to, so one match total can feed all
// of them. The two buttons work differently: restart is only stored in fe for other code to wire,
// while pause is wired here and does no more than raise a flag.
void BuildInMatchLayer(ScreenContext& ctx) {
    auto& ui = ctx.ui;
    auto& fe = ctx.fe;
    auto& g = ctx.g;
    auto& sm = ctx.sm;
    auto& root = ctx.root;
    auto& coin = ctx.coin;
    auto& B = ctx.B;
    auto& T = ctx.T;
    auto* inMatch = ui.Stretch("InMatch", root);
    g.GamePlayScreenObjectV15 = inMatch->gameObject();
    auto* pill = ui.Panel("MatchCoins", inMatch, B("inmatch.MatchCoins"), kPanel);
    ui.Picture("Coin", pill->transform(), B("inmatch.MatchCoins.Coin"), coin);
    sm.CurrenLevelScoreText.push_back(ui.Label("Amount", pill->transform(), B("inmatch.MatchCoins.Amount"), T("inmatch.MatchCoins.Amount"),
                                               kLabel, kGold, FontStyle::Bold));
    fe.restart = ui.MakeButton("RestartButton", inMatch, B("inmatch.RestartButton"), T("inmatch.RestartButton"), false, kLabel);
    // Asks the program around the game for its pause (the desktop's pause card).
    ui.MakeButton("PauseButton", inMatch, B("inmatch.PauseButton"), T("inmatch.PauseButton"), false, kLabel)
        ->onClick.Subscribe([] { PauseRequest::pending = true; });
    Hide(inMatch);
}

}  // namespace tp::screens
