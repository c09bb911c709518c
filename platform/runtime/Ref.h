#pragma once
// Checked handles to scene objects and components.
//
// A `Ref<T>` never dangles: once its target is freed (at the end of the frame of
// its removal, or at a reload) `alive()` turns false and `get()` returns null.
//
// When a raw pointer is enough: between objects that live as long as the holder.
// Every object of the match belongs to the scene and is freed only by `Destroy` (at
// a frame end) or by the reload; a troop that leaves the match is deactivated, taken
// out of its lane's list, and removed two seconds later; sides, lanes and the
// managers live for the whole scene. (A removed troop's tree is kept for a later troop
// of its size, see Scene::Instantiate: its handles die at the same moment all the
// same.) So a lane's troop list, a troop's lane and side,
// or a manager's authored references may be plain pointers (check the active flag,
// not the pointer); whatever keeps a troop beyond its lane's list holds a `Ref`.
//
// When a `Ref` is needed: whatever is held across frames and may be removed first:
// a callback or tween that may outlive its object, delayed work on an object that
// `Destroy` may take (pop-ups, effects, "+N" texts), anything kept past a reload.
#include <memory>

namespace tp {

/// The life token an object or component owns; a Ref watches it. Made when the first
/// Ref is taken: most objects and components are never watched.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> watch() const {
        if (!token_) token_ = std::make_shared<char>(0);
        return token_;
    }
    /// Every handle taken so far stops seeing the owner, as if it had been freed (for
    /// an object the scene keeps to reuse; see Scene.h).
    void Renew() { token_.reset(); }

private:
    mutable std::shared_ptr<char> token_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// A handle to `p`, which must be an object or component (or null).
    Ref(T* p) : ptr_(p) { if (p) life_ = p->lifetime().watch(); }
    template <typename U>
    Ref(const Ref<U>& o) : ptr_(o.get()) { if (ptr_) life_ = ptr_->lifetime().watch(); }

    bool alive() const { return ptr_ && !life_.expired(); }
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace tp
