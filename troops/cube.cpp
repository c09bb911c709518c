/*
 * Awake registers the burst under a name; the burst then spawns, pushes and hides in one call.
 */
#include "troops/cube.h"

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Scene.h"

namespace tp {

void cube::Awake() { RegisterMethod("Explosion", [this] { Explosion(); }); }

void cube::Explosion() {
    const Vec3 at = transform()->position();
    if (spawn.valid()) {
        GameObject* copy = scene()->Instantiate(spawn);
        copy->transform()->setPosition(at);
        copy->transform()->setEulerAngles({0, 0, 0});
        // The offset ignores this object's rotation: position (2,0,0) plus offset (0,-1,0) blasts
        // from (2,-1,0).
        for (Rigidbody* body : copy->GetComponentsInChildren<Rigidbody>())
            body->AddExplosionForce(m_force, at + m_offset, kRadius);
    }
    // Runs even without a valid template.
    gameObject()->SetActive(false);
}

}  // namespace tp
