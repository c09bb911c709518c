#pragma once
// Shows how worn an obstacle is: its block darkens as its durability runs down, so a
// player can see a crate or barrier giving way before it breaks. Looks only; it never
// touches the obstacle's physics.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Obstacle;
class Renderer;

class WearTint : public Component {
public:
    Obstacle* obstacle = nullptr;  ///< authored: the obstacle whose wear is shown
    Renderer* block = nullptr;     ///< authored: the renderer that darkens
    float darkest = 0.55f;         ///< authored: brightness left just before the break

    void Start() override;
    void Update() override;

private:
    std::vector<Color> base_;
    float shown_ = -1;
};

}  // namespace tp
