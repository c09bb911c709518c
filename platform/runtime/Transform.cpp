/*
 * Composes world values by walking up the parent chain, and turns wanted world values into local
 * ones by undoing the parent's part. Changes to placement or parent take a new stamp, and a cached
 * world matrix is reused only while the newest stamp along the chain matches the one it was built
 * at. Reparenting must keep the parent pointer and the parent's ordered child list in step.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace tp {

Affine Transform::localToWorld() const {
    // Remembered until this transform or one above it changes (a newer stamp).
    const uint64_t v = chainVersion();
    // The constructor already takes a stamp, so the initial worldStamp_ of 0 never matches and the
    // first call computes.
    if (worldStamp_ == v) return world_;
    Affine local{localRotation() * Mat3::Diagonal(localScale_), localPosition_};
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldStamp_ = v;
    return world_;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->localToWorld().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    touch();
    if (!parent_) { localPosition_ = world; return; }
    Affine p = parent_->localToWorld();
    localPosition_ = p.linear.inverse() * (world - p.translation);
}

Mat3 Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation() : localRotation();
}

Vec3 Transform::eulerAngles() const { return parent_ ? EulerFromMatrix(rotation()) : localEuler_; }

void Transform::setEulerAngles(Vec3 world) {
    touch();
    if (!parent_) { localEuler_ = world; return; }
    // The transpose of a pure rotation is its inverse, so this removes the parent's turn.
    localEuler_ = EulerFromMatrix(parent_->rotation().transposed() * Mat3::Euler(world));
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Affine m = localToWorld();
    return m.linear.inverse() * (world - m.translation);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    touchScale();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == this || (p && p->IsChildOf(this))) return;  // would make a cycle
    Vec3 wp{}, we{}, ws{};
    // Read while the old parent is still attached; after the detach these would give other values.
    if (worldPositionStays) { wp = position(); we = eulerAngles(); ws = lossyScale(); }
    detachFromParent();
    // Needed for a root as well, where detachFromParent returns before taking a stamp.
    touchScale();
    parent_ = p;
    if (p) {
        p->noteWatchedChange();  // a new child
        p->children_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setEulerAngles(we);
        Vec3 ps = p ? p->lossyScale() : Vec3::one();
        touchScale();
        // World scale 2 under parent scale 4 gives local 0.5. Where the parent's scale is 0, the
        // world value is stored unchanged instead of dividing by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    gameObject_->refreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    noteWatchedChange();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal: with three children the last slot is 2, which SetAsLastSibling
    // reaches by passing 3.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

// Takes the first matching child at each level and never backtracks to a later one of the same
// name. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->gameObject()->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace tp
