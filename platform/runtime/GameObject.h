#pragma once
// A scene object: a name, an active flag, a transform and owned components.
//
// Objects are created and owned by their scene (`Scene::CreateObject`,
// `Scene::Instantiate`) and freed only at the end of the frame of their removal.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ComponentCast.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace tp {

class Scene;
struct BuiltTree;

class GameObject {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }
    const Lifetime& lifetime() const { return life_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object; the change runs OnEnable/OnDisable (and a
    /// first Awake) down the tree at once, and deactivation stops owned sequences.
    void SetActive(bool active);
    /// Whether `Destroy` was called on it (or an ancestor) and it awaits removal.
    bool destroyPending() const { return destroyPending_; }

    int layer = 0;
    std::string tag;

    /// Adds a component that the object owns; lifecycle as the scene defines it.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    /// The first component of type T (or derived), or null.
    template <typename T>
    T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.hit);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = ComponentCast<T>(c.get()))) break;
        remember(key, found);
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!GetComponent<T>()) return out;  // (most objects have none: a remembered lookup)
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first: this object first, then its children in order. Inactive objects
    /// are skipped unless `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object, then up the parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Whether some component of it may still want this stay message (Component::kHears…):
    /// contacts nobody on an object listens to skip it without a call.
    bool hearsAny(uint8_t message) const {
        if (!hearsKnown_) summarizeHears();
        return hears_ & message;
    }
    /// Those components, in component order: the ones a stay message goes to (each still
    /// asked as it is reached). Made again when the summary is; only the physics world
    /// asks, between messages, so a list is never made again while it is being walked.
    const std::vector<Component*>& stayHearers(uint8_t message) const {
        if (!hearsKnown_) summarizeHears();
        return hearers_[message == Component::kHearsTriggerStay2D];
    }

    /// The active object with this name in the calling thread's scene, or null.
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (auto* ch : transform_.children())
            ch->gameObject()->template collectInChildren<T>(out, includeInactive);
    }

    // The last few GetComponent answers, by the type asked for; forgotten whenever
    // the component list changes. (A cast walks the class tree comparing type names:
    // the hottest lookups, a UI element's RectTransform, are asked for every frame.)
    struct Lookup {
        const std::type_info* type = nullptr;
        void* hit = nullptr;
    };
    static constexpr size_t kLookups = 6;
    void remember(const std::type_info* type, void* hit) const {
        lookups_[nextLookup_] = {type, hit};
        nextLookup_ = uint8_t((nextLookup_ + 1) % kLookups);
    }
    void forgetLookups() {  // (every change of the component list comes here)
        lookups_ = {};
        hearsKnown_ = false;
        transform_.noteWatchedChange();
    }

    mutable std::array<Lookup, kLookups> lookups_{};
    mutable uint8_t nextLookup_ = 0;
    void summarizeHears() const;
    mutable uint8_t hears_ = 0;  // the components' stay messages, or'ed (when known)
    mutable bool hearsKnown_ = false;
    mutable std::array<std::vector<Component*>, 2> hearers_;  // collision, trigger stays
    Scene* scene_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;  // removed; freed at the end of the removal pass
    bool kept_ = false;       // removed, and kept by the scene for reuse
    Lifetime life_;
    // The tree of a reusable template this object was built in, and its place there.
    std::shared_ptr<BuiltTree> tree_;
    size_t treeSlot_ = 0;
};

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <typename T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace tp
