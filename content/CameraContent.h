#pragma once
// The main camera on its mount, and the authored moves of the mount: from the menu
// view into the match view ("Camera_M"; "Camera_L" also opens the lens for large
// lanes) and out to the exit view after the match ("Exit"). The mount starts in
// the menu view; the match view stands at the match core's cameraStartPosition.
#include "content/MatchAuthoring.h"
#include "platform/runtime/Math.h"

namespace tp {

class Scene;

class CameraContent {
public:
    /// Where the shop's figures stand in the mount, and where the camera goes to see them.
    static constexpr Vec3 kShopStage{0, 0.9f, 10};
    static constexpr Vec3 kShopCameraPosition{0, 0.2f, 1.2f};
    static constexpr Vec3 kShopCameraAngles{0, 0, 0};
    /// Where the reward screen's figure stands in the mount.
    static constexpr Vec3 kRewardStage{0, 0, 8};
    /// Where on a stage the figures' feet are.
    static constexpr float kStageFloor = 0.35f;

    /// Builds "CameraRig" with its controller and animator (disabled until the
    /// move), "ShopMount" under it with the front end's camera moves (GameplayUI's
    /// CameraShopAnimator: "CON", "COFF", "RewardFull"), and "Main Camera" under that,
    /// all at the rig's origin.
    static void Build(Scene& s, const MatchAuthoring& m);
};

}  // namespace tp
