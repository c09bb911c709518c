#pragma once
// The spin wheel beside the queue: shown and turning while a local slot is charged,
// frozen when a charged troop is picked up (where its marker stopped says how far
// round it got), hidden a moment later. Sits on the wheel object, whose Animator
// turns the marker (its first child).
#include "platform/runtime/Component.h"

namespace tp {

class SpinWheel : public Component {
public:
    /// Shows the wheel and turns it; not once the match is over.
    void Spin();
    /// Stops the marker where it is.
    void Stop();
    /// Stops the marker and returns its x over the wheel's width.
    float Freeze();
    void Hide();
    bool IsOn() const;
};

}  // namespace tp
