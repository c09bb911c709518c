#pragma once
// The authored values of the screens around a match, as read from screens.json:
// timings, coin values, the plates' positions, the opponent name and flag pools.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/UpgradePanelData.h"
#include "platform/runtime/Math.h"
#include "platform/tween/Ease.h"

namespace tp {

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
    int CoinsSS = 5, CoinsMM = 10, CoinsLL = 25, winningCoin = 25, unitCoinCount = 5;
    bool isDebugCohorateOn = false;
    Vec3 startPosPlayername1, targetPosPlayername1;
    Vec3 startPosPlayername2, targetPosPlayername2;
    Vec3 startPosPlayernameVS, targetPosPlayernameVS;
    std::vector<std::string> dummyNames{"玩家"};
    std::vector<Flag> flags{Flag{false, {Color::white()}}};
    UpgradePanelData upgradePanel;

    /// Reads the file's values; on failure nothing and `error` names the field.
    static std::optional<ScreensData> FromJson(const nlohmann::json& j, std::string& error);
    /// Reads screens.json at `path`; on failure nothing and `error` names the file and field.
    static std::optional<ScreensData> Load(const std::string& path, std::string& error);
};

}  // namespace tp
