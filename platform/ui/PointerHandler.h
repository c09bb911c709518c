#pragma once
// What the UI system tells the control under the pointer.
//
// A component that also derives from PointerHandler receives the pointer when the
// topmost hit graphic is on its object or below it (the nearest such component up
// the hierarchy wins). It gets the press, every drag until the release, the
// release, and a click when the release lands on it again.
#include "platform/runtime/Math.h"

namespace tp {

struct PointerEventData {
    Vec2 position;       // logical screen pixels, origin bottom-left
    Vec2 pressPosition;  // where the press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace tp
