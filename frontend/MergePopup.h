#pragma once
// A first-merge pop-up: the troop that made the merge opens it and stops time; its
// OK button gives time back and closes it. Sits on the pop-up's root object.
#include "platform/runtime/Component.h"

namespace tp {

class MergePopup : public Component {
public:
    void Open();
    /// Time runs again (scale 1) and the pop-up goes.
    void Close();
};

}  // namespace tp
