#pragma once
// A pavement tile that takes the colour of the side whose troop stands on it.
//
// The tile is a trigger zone (a 2D trigger box over the tile: troops are 2D bodies,
// so their footprint on the tile is exactly what the 2D world reports).
#include "platform/runtime/Component.h"

namespace tp {

class MeshRenderer;
class Troop;

class Pavement : public Component {
public:
    MeshRenderer* mesh = nullptr;  ///< the tile's renderer, taken when the tile is created

    void Awake() override;
    void OnTriggerStay2D(Collider2D* other) override;
    /// A troop stands on the tile: show its side's pavement material unless shown already.
    void TroopStaying(const Troop& troop);
};

}  // namespace tp
