#pragma once
// A pose lock: from its first frame on, its object stands at the world position and
// angles it had then, whatever else moves it (a parent, a tween, a clip).
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class MainCam : public Component {
public:
    Transform* m_trans = nullptr;
    Vec3 defaultPos;
    Vec3 defaultAng;  ///< Euler angles, degrees

    void Start() override;
    /// After the tweens and clips of the frame, so the lock holds when drawn.
    void LateUpdate() override;
};

}  // namespace tp
