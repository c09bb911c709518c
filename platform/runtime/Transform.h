#pragma once
// Where an object is: local position, Euler rotation and scale under a parent.
//
// The transform is part of its object and lives and dies with it. Children are
// ordered (the sibling index); world values are composed from the parent chain and
// remembered until something along the chain changes, so they are always current.
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

class GameObject;

/// A rigid placement: world = rotationScale * local + translation.
struct Affine {
    Mat3 linear;
    Vec3 translation;
    Vec3 apply(Vec3 p) const { return linear * p + translation; }
    Affine operator*(const Affine& o) const { return {linear * o.linear, linear * o.translation + translation}; }
};

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) { touchScale(); }
    ~Transform() {
        if (marks_) noteMarked();
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; touch(); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; touchScale(); }

    /// World position.
    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World rotation as Euler angles (each in [0, 360)).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    /// World rotation matrix (no scale).
    Mat3 rotation() const;
    /// Product of the scales up the chain (exact for unrotated chains).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation().column(2); }
    Vec3 up() const { return rotation().column(1); }
    Vec3 right() const { return rotation().column(0); }

    Affine localToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    void Translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    /// An animator that poses every frame marks the transforms it drives. Any change of a
    /// marked transform, or its end, moves this thread's count: while the count stands
    /// still, every such pose still holds.
    void markPosed() { marks_ |= kPosed; }
    static uint64_t posedChanges() { return s_posedChanges; }

    /// A system that keeps what it read of a part of the tree (the UI's pointer walk)
    /// marks each transform it read. Any change of a marked transform (its placement,
    /// its place among its siblings, a new parent, a child added, its end), of its
    /// object's activation or components, of a component's enabling, or of a child's
    /// activation, moves this thread's count (a child reordered or taken away moves it
    /// only when that child is marked too); a change the transform cannot see (a RectTransform's anchors or
    /// size) is reported with `noteWatchedChange`. While the count stands still, all
    /// that was read of marked transforms still holds.
    void markWatched() { marks_ |= kWatched; }
    void noteWatchedChange() {
        if (marks_ & kWatched) ++s_watchedChanges;
    }
    static uint64_t watchedChanges() { return s_watchedChanges; }

    /// Changes whenever this transform's own local values change or it is reparented.
    uint64_t version() const { return version_; }
    /// Changes whenever the scale of this transform or one above it changes, or one of
    /// them is reparented (lossyScale can only change with it).
    uint64_t chainScaleVersion() const {
        uint64_t v = scaleVersion_;
        for (const Transform* p = parent_; p; p = p->parent_) v = v > p->scaleVersion_ ? v : p->scaleVersion_;
        return v;
    }
    /// Changes whenever this transform or one above it moves, turns, scales or is
    /// reparented (the newest change stamp along the chain); systems that mirror
    /// transforms (physics) compare it to skip the ones nobody touched.
    uint64_t chainVersion() const {
        uint64_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v = v > p->version_ ? v : p->version_;
        return v;
    }

    Transform* parent() const { return parent_; }
    /// Moves this transform under `p` (null: to the root), last among its siblings.
    /// With `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// The child with this name, or a path of names separated by '/'; null if none.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Scene;
    void touch() {
        version_ = ++s_versions;
        if (marks_) noteMarked();
    }
    void noteMarked() {
        if (marks_ & kPosed) ++s_posedChanges;
        if (marks_ & kWatched) ++s_watchedChanges;
    }
    void touchScale() {
        touch();
        scaleVersion_ = version_;
    }
    void detachFromParent();
    /// The rotation of the local Euler angles, remembered until they change (the sines
    /// and cosines are most of what a world position or rotation costs).
    const Mat3& localRotation() const {
        if (!(rotationOf_ == localEuler_)) {
            localRotation_ = Mat3::Euler(localEuler_);
            rotationOf_ = localEuler_;
        }
        return localRotation_;
    }

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    uint64_t scaleVersion_ = 0;  // the stamp of the last change of its scale or parent
    static inline thread_local uint64_t s_versions = 0;  // change stamps of this thread
    static inline thread_local uint64_t s_posedChanges = 0;
    static inline thread_local uint64_t s_watchedChanges = 0;
    static constexpr uint8_t kPosed = 1, kWatched = 2;
    uint8_t marks_ = 0;
    mutable Mat3 localRotation_;  // identity: the rotation of zero angles
    mutable Vec3 rotationOf_{};
    mutable Affine world_;          // localToWorld as of worldStamp_
    mutable uint64_t worldStamp_ = 0;
};

}  // namespace tp
