#pragma once
// A size-up marker: plays its animator at an authored speed and, when asked, keeps
// facing the match camera, tipped back to an Euler x of -60 so it reads from above.
// The camera is the match core's Movementcamera, taken when the marker first runs.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Animator;
class Camera;

class SizeUpScript : public Component {
public:
    Animator* Anim = nullptr;  ///< authored
    float speed = 1;           ///< authored playback speed of Anim
    bool isBilboardOn = false; ///< authored: face the camera every frame
    Camera* m_Camera = nullptr;

    void Start() override;
    void Update() override;

private:
    // The facing is worked out from the camera's rotation alone: kept until the camera
    // or one of its parents changes (its chain stamp).
    const Camera* facedCamera_ = nullptr;
    uint64_t facedStamp_ = 0;
    Vec3 facing_{};
};

}  // namespace tp
