#include "troops/SizeUpScript.h"

#include "core/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

namespace tp {
void SizeUpScript::Start() {
    if (Anim) Anim->speed = speed;
    if (GameManager* gm = GameManager::_instance) m_Camera = gm->Movementcamera;
}

void SizeUpScript::Update() {
    if (!isBilboardOn || !m_Camera) return;
    // Look along the camera's forward (at our position plus that direction) with the
    // camera's up as up: the rotation whose columns are right, up and forward.
    const Vec3 forward = m_Camera->transform()->forward().normalized();
    const Vec3 right = Cross(m_Camera->transform()->up(), forward).normalized();
    const Vec3 up = Cross(forward, right);
    Mat3 look;
    const Vec3 cols[3] = {right, up, forward};
    for (int j = 0; j < 3; ++j) {
        look.m[0][j] = cols[j].x;
        look.m[1][j] = cols[j].y;
        look.m[2][j] = cols[j].z;
    }
    const Vec3 e = EulerFromMatrix(look);
    transform()->setEulerAngles({-60, e.y, e.z});
}

}  // namespace tp
