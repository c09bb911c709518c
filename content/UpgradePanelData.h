#pragma once
// The authored look of the home screen's upgrade panel, as read from the
// "upgradePanel" object of screens.json (its caption is the text "upgrades.Caption"):
// the buttons' size and places
// in the three- and the two-button layout, and where the preview models stand (one
// per size, Small first).
//
// Button places are anchored positions from the bottom centre of the home screen.
// Model places are local positions under the models' holder, which stands
// `modelsBehindCamera` units behind the main camera and turns with it: x runs to the
// right of the screen, y up it, z away from the player.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/BySize.h"
#include "platform/runtime/Math.h"

namespace tp {

struct UpgradePanelData {
    Vec2 buttonSize{280, 130};
    BySize<Vec3> buttons{Vec3{-350, 645, 0}, Vec3{0, 645, 0}, Vec3{350, 645, 0}};
    Vec3 Level2Tier1UpgradeBtnPos{-157, 645, 0};
    Vec3 Level2Tier2UpgradeBtnPos{159, 645, 0};
    float modelsBehindCamera = 3;
    BySize<Vec3> models{Vec3{-1.51f, -1, 11.5f}, Vec3{0, -1, 12}, Vec3{1.69f, -1, 12.5f}};
    BySize<float> modelScale{0.5f, 0.6f, 0.7f};
    Vec3 Level2SCharPos{-1.63f, -1, 11.5f};
    Vec3 Level2MCharPos{-0.18f, -1, 12.51f};

    /// Reads the "upgradePanel" object; on failure nothing, and `error` names the field.
    static std::optional<UpgradePanelData> FromJson(const nlohmann::json& panel, std::string& error);
};

}  // namespace tp
