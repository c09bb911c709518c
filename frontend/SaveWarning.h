#pragma once
// A small note on the home screen while the game cannot save progress (a full disk,
// a read-only data folder): the player then knows that what they win now may be lost.
#include "platform/runtime/Component.h"

namespace tp {

class Text;

class SaveWarning : public Component {
public:
    Text* note = nullptr;  ///< authored; shown while saving fails, hidden otherwise

    void Update() override;
};

}  // namespace tp
