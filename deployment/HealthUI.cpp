/*
 * Filters health events down to one side and mirrors the value on a slider and a printed number.
 */
#include "deployment/HealthUI.h"

#include <string>

#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tp {

bool HealthUI::Show(bool local, Player* player, int health, Slider* bar, Text* number) {
    // `LocalPlayer()` and `RemotePlayer()` can be null before that side registers, so testing
    // `player` first keeps two nulls from counting as a match.
    if (!player || player != (local ? GameManager::LocalPlayer() : GameManager::RemotePlayer())) return false;
    if (bar) {
        bar->setMaxValue(100);
        bar->setValue(float(health));
    }
    if (number) number->text = std::to_string(health);
    return true;
}

void HealthUI::Player_OnHealthChanged(Player* player, int health) {
    Show(healthBarType == HealthBarType::Local, player, health, healthbar, text);
}

void HealthUI::OnEnable() {
    healthToken_ = Player::OnHealthChanged.Subscribe([this](Player* p, int h) { Player_OnHealthChanged(p, h); });
}

void HealthUI::OnDisable() { Player::OnHealthChanged.Unsubscribe(healthToken_); }

}  // namespace tp
