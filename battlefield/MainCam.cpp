/*
 * Start records the object's world position and angles, and each LateUpdate writes that recorded
 * pose back.
 */
#include "battlefield/MainCam.h"

#include "platform/runtime/Transform.h"

namespace tp {

void MainCam::Start() {
    m_trans = transform();
    defaultPos = m_trans->position();
    defaultAng = m_trans->eulerAngles();
}

void MainCam::LateUpdate() {
    m_trans->setPosition(defaultPos);
    m_trans->setEulerAngles(defaultAng);
}

}  // namespace tp
