/*
 * Casts a ray from the main camera through the point and returns the object hit, looking no
 * farther than the far clip plane.
 */
#include "platform/input/WorldPicking.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"

namespace tp {

GameObject* PickWorldObject(Scene& scene, float x, float y) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay({x, y, 0});
    return Physics::Pick(scene, ray, cam->farClipPlane).gameObject;
}

}  // namespace tp
