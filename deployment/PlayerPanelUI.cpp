/*
 * Routes three game events to one side's panel: the match state sets visibility and input, health
 * goes to the bar, and a new selection index changes the bot slot's troop size. All three
 * subscriptions are opened and closed with the component.
 */
#include "deployment/PlayerPanelUI.h"

#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "deployment/HealthUI.h"
#include "deployment/TroopQueueItem.h"
#include "platform/ui/CanvasGroup.h"

namespace tp {

void PlayerPanelUI::OnEnable() {
    stateToken_ = GameManager::OnGameStateChanged.Subscribe(
        [this](GameState s) { GameManager_OnGameStateChanged(s); });
    healthToken_ = Player::OnHealthChanged.Subscribe([this](Player* p, int h) { Player_OnHealthChanged(p, h); });
    indexToken_ = Player::OnCurrentTroopSelectionIndexChanged.Subscribe(
        [this](Player* p, int i) { Player_OnCurrentTroopSelectionIndexChanged(p, i); });
}

void PlayerPanelUI::OnDisable() {
    // The tokens come from the matching `Subscribe` calls; a handler left behind would still point
    // at this component after it is gone.
    GameManager::OnGameStateChanged.Unsubscribe(stateToken_);
    Player::OnHealthChanged.Unsubscribe(healthToken_);
    Player::OnCurrentTroopSelectionIndexChanged.Unsubscribe(indexToken_);
}

void PlayerPanelUI::GameManager_OnGameStateChanged(GameState state) {
    if (!canvasGroup) return;
    const bool running = state == GameState::RUNNING;
    canvasGroup->alpha = running ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible panel that still takes input, so both change together.
    canvasGroup->interactable = running;
}

void PlayerPanelUI::Player_OnHealthChanged(Player* player, int health) {
    HealthUI::Show(panelType == PanelType::Local, player, health, healthbar, healthText);
}

void PlayerPanelUI::Player_OnCurrentTroopSelectionIndexChanged(Player* player, int index) {
    if (panelType != PanelType::Remote || !player || player != GameManager::RemotePlayer()) return;
    if (!currentTroopQueueItem) return;
    // An index past the sequence is the side's own fault; the side wraps it (see Player).
    const std::vector<TroopType>& sequence = player->TroopSequence();
    // An index outside the sequence leaves the slot with the size it had.
    if (index < 0 || size_t(index) >= sequence.size()) return;
    // Passing false for `fromSpin` keeps the tier change effect from playing.
    currentTroopQueueItem->SetTroopType(sequence[size_t(index)], false);
}

}  // namespace tp
