#pragma once
// Development stand-in for the front end's match start: one second of game time
// after both sides have registered, it starts the match. The screen flow replaces
// it (remove this pair and its line in SceneBuilder then).
#include "platform/runtime/Component.h"

namespace tp {

class DevMatchStarter : public Component {
public:
    float delay = 1.0f;
    void Awake() override;
    /// Sides register during the frame's starts, so the Update of that same frame
    /// sees them and the delay counts from their registration.
    void Update() override;

private:
    bool scheduled_ = false;
};

}  // namespace tp
