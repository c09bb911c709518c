#pragma once
// Alpha and interactivity for a whole subtree of a canvas.
//
// The alphas of nested groups multiply (a group with `ignoreParentGroups` starts
// afresh). A group whose resulting alpha is 0 is treated as gone: nothing under it
// draws and nothing under it takes the pointer, so a faded-out screen never eats a
// touch. `blocksRaycasts` false lets the pointer through while still drawing;
// `interactable` false leaves the controls under it visible but inert.
#include "platform/runtime/Component.h"

namespace tp {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace tp
