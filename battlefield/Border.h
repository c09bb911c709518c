#pragma once
// A lane's border zone at its side's start line: while any collider is inside, the
// lane's side may not deploy there (only the bot asks).
#include "platform/runtime/Component.h"

namespace tp {

class Lane;

class Border : public Component {
public:
    bool canDeploy = true;  ///< authored initial value
    Lane* lane = nullptr;   ///< set by the lane when it is created

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace tp
