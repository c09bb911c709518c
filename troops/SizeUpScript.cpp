#include "troops/SizeUpScript.h"

#include "match/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"

namespace tp {
void SizeUpScript::Start() {
    if (Anim) Anim->speed = speed;
    if (GameManager* gm = GameManager::_instance) m_Camera = gm->Movementcamera;
}

void SizeUpScript::Update() {
    if (!isBilboardOn || !m_Camera) return;
    const Transform* cam = m_Camera->transform();
    const uint64_t stamp = cam->chainVersion();
    if (m_Camera != facedCamera_ || stamp != facedStamp_) {
        // Look along the camera's forward (at our position plus that direction) with the
        // camera's up as up: the rotation whose columns are right, up and forward.
        const Mat3 camRotation = cam->rotation();
        const Vec3 forward = camRotation.column(2).normalized();
        const Vec3 right = Cross(camRotation.column(1), forward).normalized();
        const Vec3 up = Cross(forward, right);
        Mat3 look;
        const Vec3 cols[3] = {right, up, forward};
        for (int j = 0; j < 3; ++j) {
            look.m[0][j] = cols[j].x;
            look.m[1][j] = cols[j].y;
            look.m[2][j] = cols[j].z;
        }
        facing_ = EulerFromMatrix(look);
        facedCamera_ = m_Camera;
        facedStamp_ = stamp;
    }
    transform()->setEulerAngles({-60, facing_.y, facing_.z});
}

}  // namespace tp
