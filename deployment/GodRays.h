#pragma once
// A soft light shaft: its sprite's alpha swings between the authored value and 0.5
// every 2.5 seconds, for as long as the object lives.
#include "platform/runtime/Component.h"

namespace tp {

class SpriteRenderer;

class GodRays : public Component {
public:
    SpriteRenderer* sprite = nullptr;  ///< captured when created

    void Awake() override;
    void Start() override;
};

}  // namespace tp
