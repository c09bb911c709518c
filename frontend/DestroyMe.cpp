/*
 * Start reads DestroyAfter once and schedules the object's removal with it.
 */
#include "frontend/DestroyMe.h"

#include "platform/runtime/Scene.h"

namespace tp {

void DestroyMe::Start() { scene()->Destroy(gameObject(), DestroyAfter); }

}  // namespace tp
