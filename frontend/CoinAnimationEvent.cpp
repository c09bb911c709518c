/*
 * Registers its two methods under string names in Awake, so they can be invoked by name; each
 * skips a manager that does not exist, while the coin sound plays regardless.
 */
#include "frontend/CoinAnimationEvent.h"

#include "core/GameSounds.h"
#include "frontend/HapticManager.h"
#include "frontend/ScoreManager.h"

namespace tp {

void CoinAnimationEvent::Awake() {
    RegisterMethod("UpdateScore", [this] { UpdateScore(); });
    RegisterMethod("DoHaptic", [this] { DoHaptic(); });
}

void CoinAnimationEvent::UpdateScore() {
    if (ScoreManager::Instance) ScoreManager::Instance->UpdateScore();
}

void CoinAnimationEvent::DoHaptic() {
    GameSounds::Play(GameSound::Coin);
    if (HapticManager::Instance) HapticManager::Instance->LightHapticCalled();
}

}  // namespace tp
