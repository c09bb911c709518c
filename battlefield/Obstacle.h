#pragma once
// A solid block standing in a lane. Troops of both sides press against it; it wears
// down by the combined push of the troops working on its lane pair until it breaks,
// leaving its break effect behind in the world.
//
// Placed by the lane scenery (TerrainBackground::PlaceObstacle) once per match. The
// push is re-read only on every tenth contact-stay callback and kept in between, also
// after the contact ends: an obstacle that has been pushed keeps wearing at its last
// rate until it breaks. The obstacle is deactivated when it breaks, never removed,
// so pointers to it stay valid for the whole match.
#include "platform/runtime/Component.h"

namespace tp {

class Lane;
class Troop;

class Obstacle : public Component {
public:
    /// Contact-stay callbacks between two readings of the push.
    static constexpr int kEvaluateEvery = 10;

    // ---- fields, in declaration order ------------------------------------------------
    int myType = 0;                   ///< authored kind: 0 stands at z -2.4, any other at -1.9
    Troop* troopCollided = nullptr;   ///< the troop of the latest evaluated contact
    GameObject* myFX = nullptr;       ///< authored break effect, a child until the break
    int currentFrame = 0;             ///< contact-stay callbacks received
    float strength = 0;               ///< current combined push, durability per second
    float PanelStrength = 0.1f;       ///< authored durability

    /// The scenery row (0..2) it was placed on, -1 until placed.
    int row = -1;

    /// Depth of an obstacle of kind `type`.
    static float DepthFor(int type) { return type == 0 ? -2.4f : -1.9f; }
    /// The summed obstaclePushStrength of the troops of `lane` and of its opposite lane
    /// that work on an obstacle: every troop that is not plainly running, and each
    /// lane's leading troop.
    static float PushOf(const Lane* lane);

    /// Durability left: PanelStrength until the wear starts, 0 or less once broken.
    float Durability() const { return wearing_ ? durability_ : PanelStrength; }
    bool Broken() const { return broken_; }

    void Start() override;
    void OnCollisionStay2D(const Collision2D& c) override;

private:
    Task Wear();
    void Break();

    float durability_ = 0;
    bool wearing_ = false;
    bool broken_ = false;
};

}  // namespace tp
