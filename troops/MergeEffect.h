#pragma once
// The burst shown where two troops merge: a ring that widens and fades on the
// ground, then removes its object.
#include "platform/runtime/Component.h"

namespace tp {

class SpriteRenderer;

class MergeEffect : public Component {
public:
    SpriteRenderer* ring = nullptr;  ///< authored
    float duration = 0.45f;          ///< authored, seconds of game time
    float startSize = 0.4f;          ///< authored, world units
    float endSize = 2.2f;

    void Update() override;

private:
    float age_ = 0;
};

}  // namespace tp
