/*
 * Enters a 3D collider into its scene's physics world on enable and takes it out on disable or
 * destroy; the world is looked up on the first enable and kept from then on.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace tp {

Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    if (!world_) world_ = &PhysicsWorld3D::Of(*scene());
    world_->Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

void Collider::OnDestroy() {
    if (world_) world_->Remove(this);
}

}  // namespace tp
