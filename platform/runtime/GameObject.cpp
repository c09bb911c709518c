#include "platform/runtime/GameObject.h"

#include "platform/runtime/Scene.h"

namespace tp {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::summarizeHears() const {
    hears_ = 0;
    for (auto& list : hearers_) list.clear();
    for (auto& c : components_) {
        hears_ |= c->hears_;
        if (c->hears_ & Component::kHearsStay2D) hearers_[0].push_back(c.get());
        if (c->hears_ & Component::kHearsTriggerStay2D) hearers_[1].push_back(c.get());
    }
    hearsKnown_ = true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    forgetLookups();
    scene_->registerComponent(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    refreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    // Unchanged here, unchanged below (most reparenting moves an object within one
    // active tree).
    if ((activeSelf_ && parentActive) == activeInHierarchy_) return;
    // First bring the flags of the whole tree up to date, then send the callbacks,
    // so that every OnEnable/OnDisable sees the final state of the hierarchy. (The
    // lists are kept per nesting depth: a callback may activate another tree.)
    struct Lists {
        std::vector<GameObject*> changed;
        std::vector<std::pair<GameObject*, bool>> stack;
    };
    static thread_local std::vector<std::unique_ptr<Lists>> pool;
    static thread_local size_t depth = 0;
    if (pool.size() <= depth) pool.push_back(std::make_unique<Lists>());
    Lists& lists = *pool[depth];
    struct Nest {
        Nest() { ++depth; }
        ~Nest() { --depth; }
    } nest;
    std::vector<GameObject*>& changed = lists.changed;
    auto& stack = lists.stack;
    changed.clear();
    stack.clear();
    stack.push_back({this, parentActive});
    while (!stack.empty()) {
        auto [go, pa] = stack.back();
        stack.pop_back();
        bool now = go->activeSelf_ && pa;
        if (now == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = now;
        go->transform_.noteWatchedChange();
        if (Transform* parent = go->transform_.parent()) parent->noteWatchedChange();
        changed.push_back(go);
        auto& ch = go->transform_.children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back({(*it)->gameObject(), now});
    }
    for (GameObject* go : changed) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            // A callback may have flipped the object again; follow its current state.
            scene_->componentActivation(go->components_[i].get(), go->activeInHierarchy_);
        }
    }
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = Scene::Current();
    return s ? s->Find(name) : nullptr;
}

}  // namespace tp
