#pragma once
// What is left of an obstacle when it breaks: its pieces burst outward and up,
// tumble, drop toward the water and fade out. The effect starts when its object is
// activated (the obstacle activates it and hands it to the world as it breaks) and
// stays in the world afterwards, its pieces hidden once they have faded.
//
// The burst is the same every time (directions come from the piece order, not from
// the match's random source), so a replay or a simulation draws the same match with
// or without it.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Renderer;

class BreakEffect : public Component {
public:
    std::vector<GameObject*> pieces;  ///< authored, children of the effect
    float duration = 0.9f;            ///< authored, seconds of game time until faded
    float speed = 2.6f;               ///< authored, outward speed of the pieces
    float lift = 3.2f;                ///< authored, initial upward speed
    float gravity = 9.0f;             ///< authored, pull toward the water (+z)

    /// Seconds since the burst began; stops growing once the pieces have faded.
    float Age() const { return age_; }
    bool Finished() const { return age_ >= duration; }

    void OnEnable() override;
    void Update() override;

private:
    struct Flight {
        Vec3 velocity;
        Vec3 spin;
    };
    std::vector<Flight> flights_;
    float age_ = 0;
};

}  // namespace tp
