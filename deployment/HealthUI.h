#pragma once
// A standalone health bar of one side: its slider and number follow that side's
// health. Subscribes while enabled.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace tp {

class Player;
class Slider;
class Text;

enum class HealthBarType : int { Local = 0, Remote = 1 };

class HealthUI : public Component {
public:
    HealthBarType healthBarType = HealthBarType::Local;  ///< authored
    Slider* healthbar = nullptr;                         ///< authored
    Text* text = nullptr;                                ///< authored

    void Player_OnHealthChanged(Player* player, int health);

    /// Whether `player` is the side a bar of `local` kind shows, and if so puts
    /// `health` on the slider (out of 100) and the text. Shared with the panels.
    static bool Show(bool local, Player* player, int health, Slider* bar, Text* number);

    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken healthToken_ = 0;
};

}  // namespace tp
