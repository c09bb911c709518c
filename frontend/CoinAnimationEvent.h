#pragma once
// Receiver of the coin flight's animation events: as the coins land, the balance
// texts are refreshed and a light pulse is given. Sits on the object of the coin
// flight's Animator, which calls the two methods by name.
#include "platform/runtime/Component.h"

namespace tp {

class CoinAnimationEvent : public Component {
public:
    /// Refreshes every coin text (ScoreManager::UpdateScore).
    void UpdateScore();
    /// A light haptic pulse (through the haptics setting).
    void DoHaptic();

    void Awake() override;
};

}  // namespace tp
