#pragma once
// A side's panel on the match screen: the side's health bar and number, shown only
// while the match runs. The bot's panel (Remote) also gives the bot's designated
// queue slot its next troop size after every bot deployment, so that slot follows
// the bot's troop sequence.
//
// Authored fields are filled by the content builder. Subscribes while enabled. The
// tutorial freeze raises no state event, so the panel stays shown through it.
#include "core/GameState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace tp {

class CanvasGroup;
class Player;
class Slider;
class Text;
class TroopQueueItem;

enum class PanelType : int { Local = 0, Remote = 1 };

class PlayerPanelUI : public Component {
public:
    PanelType panelType = PanelType::Local;  ///< authored
    Slider* healthbar = nullptr;              ///< authored
    Text* healthText = nullptr;               ///< authored
    CanvasGroup* canvasGroup = nullptr;       ///< authored
    TroopQueueItem* currentTroopQueueItem = nullptr;  ///< authored: the bot's designated slot (Remote)

    void GameManager_OnGameStateChanged(GameState state);
    void Player_OnHealthChanged(Player* player, int health);
    void Player_OnCurrentTroopSelectionIndexChanged(Player* player, int index);

    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken stateToken_ = 0, healthToken_ = 0, indexToken_ = 0;
};

}  // namespace tp
