#pragma once
// The authored screens around a match: the front-end canvas with the home screen,
// the matching presentation, the countdown, the in-match layer, the overlays, the
// win and lose screens, the coin flight and the end cards, plus the front end's
// managers (GameplayUI, ScoreManager, EndScreen, HapticManager) wired to them.
//
// Called by the scene builder inside the scene's construction, so every authored
// field is filled before the components wake up.
#include "content/ScreensData.h"
#include <array>

#include "content/Strings.h"
#include "core/BySize.h"


namespace tp {

class AskFirst;
class Button;
class EndScreen;
class GameObject;
class GameplayUI;
class HapticManager;
class InputField;
class Scene;
class RewardManager;
class ScoreManager;

/// The upgrade panel's controls (small, medium, large) and its layer.
struct UpgradePanel {
    GameObject* screen = nullptr;
    std::array<Button*, kTunedSizes> buttons{};
};

/// What the builder made; the controls are here for tests and the autopilot.
struct FrontEnd {
    GameObject* canvas = nullptr;
    GameplayUI* ui = nullptr;
    ScoreManager* score = nullptr;
    RewardManager* rewards = nullptr;
    EndScreen* endScreen = nullptr;
    HapticManager* haptics = nullptr;
    Button* play = nullptr;
    Button* shop = nullptr;
    GameObject* shopBadge = nullptr;  ///< the shop button's NEW badge
    Button* shopHome = nullptr;
    Button* settings = nullptr;
    Button* settingsClose = nullptr;
    Button* haptic = nullptr;
    Button* privacy = nullptr;
    Button* restart = nullptr;
    AskFirst* restartAsk = nullptr;  ///< the restart button asks before it throws the match away
    Button* x3 = nullptr;
    Button* noThanks = nullptr;
    Button* loseContinue = nullptr;
    Button* rewardOk = nullptr;
    Button* rewardUseNow = nullptr;
    Button* closeSmallMerge = nullptr;
    Button* closeMediumMerge = nullptr;
    Button* closeSmallToLargeMerge = nullptr;
    InputField* nameField = nullptr;
    UpgradePanel upgrades;
};

class ScreensContent {
public:
    /// Builds the front end into `scene` from the authored values, its texts in the
    /// current language from `strings` (or from the installed content's table).
    static FrontEnd Build(Scene& scene, const ScreensData& data, const StringTable& strings);
    static FrontEnd Build(Scene& scene, const ScreensData& data);
};

}  // namespace tp
