#pragma once
// The authored values of the match world that are numbers or colours rather than
// structure (content/data/match.json): the match core's switches, colours and
// positions, the side materials by name, the obstacles of the lane scenery, the
// level manager's development switch, and each side's troop sequence.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

struct MatchAuthoring {
    bool PushAndDropActive = true;
    bool MergeActive = true;
    bool SpecifyOrder = false;
    Vec3 cameraStartPosition;
    /// The main camera's views and the authored moves between them. The match view
    /// stands at cameraStartPosition for every layout; wide lanes only open the lens.
    struct CameraMoves {
        Vec3 matchAngles;
        float fieldOfView = 60;
        float wideFieldOfView = 60;  ///< the match view on levels with large lanes
        Vec3 menuPosition, menuAngles;
        Vec3 exitPosition, exitAngles;
        float moveTime = 1;  ///< menu view to match view
        float exitTime = 1;  ///< match view to the exit view
    } camera;
    Color playerWater, BOTWater;
    Vec3 tqui_BotPos_M, tqui_BotPos_L, tqui_PlayerPos_L;
    Vec3 UpgradeEffectOffset;
    /// Colour of each side material, under the match core's field name.
    std::map<std::string, Color> materials;
    /// The lane scenery's two obstacles: their kind (its depth) and durability.
    struct ObstacleValues {
        int myType = 0;
        float PanelStrength = 0.1f;
    };
    ObstacleValues Obstacle_M{1, 0.1f}, Obstacle_L{0, 0.1f};
    bool m_forceLevel = false;
    int m_level = 1;
    /// The tuning switches object (section "ForcedTestingParameters"); without the
    /// section the scene has none, which leaves every switch off.
    bool hasForcedTestingParameters = false;
    bool Ultimate_L_MergeAllowed = false;
    std::vector<uint8_t> playerSequence;  ///< the local side's troopSequenceShort
    std::vector<uint8_t> botSequence;     ///< the bot's (its order at level 0 with SpecifyOrder)

    /// The visual-variant asset: variant colours of named side materials, the variant
    /// charge-bar colour and the ambient light.
    struct VariantPair {
        std::string NormalCase;  ///< one of MaterialNames()
        Color BetterVisualCase;
    };
    std::vector<VariantPair> materialReplacers;
    Color CylinderFill;
    Color skyColor, equatorColor, groundColor;
    float intensityMultiplier = 1;

    /// The material names the file must define.
    static const std::vector<std::string>& MaterialNames();
    /// Fills `out` from `file`; false with one line in `error` naming file and field.
    static bool Read(const std::filesystem::path& file, MatchAuthoring& out, std::string* error);
};

}  // namespace tp
