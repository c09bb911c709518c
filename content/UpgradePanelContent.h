#pragma once
// The home screen's upgrade panel: one control per troop size with its price, a
// locked look and a too-expensive marker, the three preview models with their level
// labels, and the upgrade effect that plays at a model when its size is upgraded.
//
// Object tree (names are what the panel's code looks up):
//   HomeScreen/UpgradePanel              GameplayUI::UpgradeUIscreen
//     UpgradeButton_S|M|L                upgradeUIObjects[i] (anchored from the bottom centre)
//       Upgrade                          UpgradeObject[i]: the gold button
//       TooExpensive                     LockedObject[i]: red price band and a video badge
//       Locked                           LockedImageObject[i]: grey cover with a padlock
//       Price/{Coin, Amount}             S|M|L_UpgradeAmountText
//   Upgrade3DModel/UpgradeModelParent    behind the main camera, turned with it
//     Small|Med|Large                    upright in the world; the size's figure
//       Model ...                        the troop figure, idling
//       Canvas/Lvl_S|M|L/Text            upgradeLvlTextObjects[i], S|M|L_UpgradeLvlText
//       UpgradeEffectPosition            GameManager::UpgradeEffectPosition[i]
//
// Built inside the scene's construction, after the home screen and the match core
// exist, so every authored field is filled before the components wake up.
#include <array>

#include "content/UpgradePanelData.h"

namespace tp {

class Button;
class GameplayUI;
class GameObject;
class Scene;
class Transform;

/// What the builder made; the buttons are here for tests and the autopilot.
struct UpgradePanel {
    GameObject* screen = nullptr;
    std::array<Button*, 3> buttons{};
};

class UpgradePanelContent {
public:
    /// Builds the panel under `home` (before its settings panel, so that one covers
    /// it), wires it to `ui` and, when the scene has a match core, puts the preview
    /// models under its `Upgrade3DModel` and gives it the upgrade effect.
    static UpgradePanel Build(Scene& scene, GameplayUI& ui, Transform* home, const UpgradePanelData& data);
};

}  // namespace tp
