#pragma once
// The main camera on its mount, and the authored moves of the mount: from the menu
// view into the match view ("Camera_M"; "Camera_L" also opens the lens for large
// lanes) and out to the exit view after the match ("Exit"). The mount starts in
// the menu view; the match view stands at the match core's cameraStartPosition.
#include "content/MatchAuthoring.h"

namespace tp {

class Scene;

class CameraContent {
public:
    /// Builds "CameraRig" with its controller and animator (disabled until the
    /// move), and "Main Camera" under it at the mount's origin.
    static void Build(Scene& s, const MatchAuthoring& m);
};

}  // namespace tp
