#pragma once
// The authored values of the screens around a match, as read from screens.json:
// timings, coin values, the plates' positions, the opponent name and flag pools,
// and where every element of the screens sits.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/UpgradePanelData.h"
#include "platform/runtime/Math.h"
#include "platform/tween/Ease.h"

namespace tp {

/// Where a screen element sits: `at` is a point of the parent's rectangle (0..1 each
/// way, origin bottom-left), `pos` the element's centre offset from it, `size` its
/// size; `step` the offset between repeated elements (a row of dots, a list).
struct ScreenBox {
    Vec2 at{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size;
    Vec2 step;
};

struct ScreensData {
    struct Flag {
        bool vertical = false;
        std::vector<Color> colors;  ///< stripes, first at the top or the left
    };

    float GamePlayScreenObjectV15Delay = 0.5f;
    float MathingAnimationHalftime = 1.5f;
    Ease MathingAnimationEase = Ease::OutBack;
    float NothanksX3Time = 2;
    float coinAnimationdelay = 0.2f;
    float gameEndPressedDelay = 1.6f;
    float gameEndX3PressedDelay = 0.6f;
    float homeMusicAfterSting = 1.6f;
    int CoinsSS = 5, CoinsMM = 10, CoinsLL = 25, winningCoin = 25, unitCoinCount = 5;
    bool isDebugCohorateOn = false;
    Vec3 startPosPlayername1, targetPosPlayername1;
    Vec3 startPosPlayername2, targetPosPlayername2;
    Vec3 startPosPlayernameVS, targetPosPlayernameVS;
    /// The opponents' names by language code ("zh", "en"), each list at least one name.
    std::map<std::string, std::vector<std::string>, std::less<>> dummyNames{{"zh", {"玩家"}}, {"en", {"Player"}}};
    std::vector<Flag> flags{Flag{false, {Color::white()}}};
    UpgradePanelData upgradePanel;
    /// Every element of the screens by key ("home.Title"); the keys are those of
    /// content/screens/ScreenKeys.cpp. What the elements say is in strings.json.
    std::map<std::string, ScreenBox, std::less<>> layout;

    /// The element under `key`; a key the file did not give is the builder's error
    /// (the load checks every listed key) and ends the program.
    const ScreenBox& Box(std::string_view key) const;

    /// Reads the file's values; on failure nothing and `error` names the field.
    static std::optional<ScreensData> FromJson(const nlohmann::json& j, std::string& error);
    /// Reads screens.json at `path`; on failure nothing and `error` names the file and field.
    static std::optional<ScreensData> Load(const std::string& path, std::string& error);
};

}  // namespace tp
