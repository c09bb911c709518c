#include "platform/input/WorldPicking.h"

#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"

namespace tp {

GameObject* PickWorldObject(Scene& scene, float x, float y) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay({x, y, 0});
    RaycastHit2D hit2d = Physics2D::GetRayIntersection(scene, ray, cam->farClipPlane);
    return hit2d ? hit2d.gameObject : nullptr;
}

}  // namespace tp
