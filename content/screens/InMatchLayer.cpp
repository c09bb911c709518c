// The in-match layer.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenButtons.h"
#include "content/screens/ScreenKit.h"
#include "frontend/AskFirst.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "content/PausePort.h"
#include "platform/runtime/Ports.h"

namespace tp::screens {

// Builds the "InMatch" layer under root and hands its parts to the objects that use them later:
// the layer to gameplay, the coin label to score, the restart button with its AskFirst to
// frontEnd. Only the pause button gets its click handler here; restart is just prepared, with its
// question and colour. The layer ends up hidden, so it has to be shown from elsewhere when play
// starts.
void ScreenBuilder::BuildInMatchLayer() {
    auto* inMatch = ui.Stretch("InMatch", root);
    gameplay.GamePlayScreenObjectV15 = inMatch->gameObject();
    auto* pill = ui.Panel("MatchCoins", inMatch, box("inmatch.MatchCoins"), kPanel);
    ui.Picture("Coin", pill->transform(), box("inmatch.MatchCoins.Coin"), coin);
    // Appended, not assigned: BuildMatchEndScreens adds the win and lose labels to the same list.
    score.CurrenLevelScoreText.push_back(ui.Label("Amount", pill->transform(), box("inmatch.MatchCoins.Amount"), text("inmatch.MatchCoins.Amount"),
                                               kLabel, kGold, FontStyle::Bold));
    // Restart throws the match away: under the player's own coins, and asked for twice.
    frontEnd.restart = ui.MakeButton("RestartButton", inMatch, box("inmatch.RestartButton"), text("inmatch.RestartButton"), false, kLabel);
    frontEnd.restartAsk = frontEnd.restart->gameObject()->AddComponent<AskFirst>();
    frontEnd.restartAsk->face = frontEnd.restart->gameObject()->GetComponent<Image>();
    // Relies on MakeButton creating a child named "Label" that carries a Text.
    frontEnd.restartAsk->label = frontEnd.restart->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    frontEnd.restartAsk->question = text("inmatch.RestartButton.Ask");
    frontEnd.restartAsk->askColor = kRed;
    // Asks the program around the game for its pause (the desktop's pause card).
    ScreenButtons::Of(ui.scene)
        .Add(ScreenButton::Pause,
             ui.MakeButton("PauseButton", inMatch, box("inmatch.PauseButton"), text("inmatch.PauseButton"), false, kLabel))
        ->onClick.Subscribe([] { Port<PausePort>().AskPause(PausePage::Card); });
    Hide(inMatch);
}

}  // namespace tp::screens
