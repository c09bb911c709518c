/*
 * Finds the animator in Awake so Start can already use it; without one, nothing plays.
 */
#include "troops/DashEffect.h"

#include "platform/render/Animator.h"
#include "platform/runtime/GameObject.h"

namespace tp {

void DashEffect::Awake() { animator = GetComponent<Animator>(); }

void DashEffect::Start() {
    gameObject()->SetActive(true);
    if (animator) animator->Play("Blast");
}

}  // namespace tp
