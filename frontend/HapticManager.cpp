/*
 * Forwards each kind of pulse to the device once the stored haptics setting has let it through,
 * and offers the live manager to other code through Instance and the haptics port.
 */
#include "frontend/HapticManager.h"

#include "frontend/GameplayUI.h"
#include "platform/device/Haptics.h"
#include "platform/runtime/Ports.h"

namespace tp {

bool HapticManager::PulsesAllowed() { return GameplayUI::isHapticOn() == 0; }

void HapticManager::LightHapticCalled() {
    if (PulsesAllowed()) Haptics::Instance().LightImpact();
}
void HapticManager::MediumHapticCalled() {
    if (PulsesAllowed()) Haptics::Instance().MediumImpact();
}
void HapticManager::HeavyHapticCalled() {
    if (PulsesAllowed()) Haptics::Instance().HeavyImpact();
}
void HapticManager::NotificationSucessHaptic() {
    if (PulsesAllowed()) Haptics::Instance().Success();
}
void HapticManager::SucessHaptic() {
    if (PulsesAllowed()) Haptics::Instance().Success();
}

void HapticManager::Awake() {
    // A second manager stays out while one is live and takes neither the pointer nor the port.
    if (Instance) return;
    Instance = this;
    FillPort<HapticPort>(this);
}
void HapticManager::OnDestroy() {
    // A duplicate turned away in Awake must not clear the live manager's pointer.
    if (Instance == this) Instance = nullptr;
    EmptyPort<HapticPort>(this);
}

}  // namespace tp
