#pragma once
// An object that can burst: Explosion() puts its template in its place, throws every
// 3D rigid piece of that copy away from a point near it, and switches itself off.
// Nothing in the match calls it; an animation event or a control does ("Explosion"
// is registered for animation events).
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tp {

class cube : public Component {
public:
    static constexpr float kRadius = 10;

    Template spawn;       ///< authored: the pieces that fly
    float m_force = 0;    ///< authored
    Vec3 m_offset;        ///< authored: the blast point, from the object's position

    void Explosion();

    void Awake() override;
};

}  // namespace tp
