#pragma once
// Events that belong to the scene: a class announces something to whoever listens,
// in any layer, without knowing them (a side's health, the match state, a merge).
//
//     static inline SceneEvent<Player*, int> OnHealthChanged;       // in the class
//     token_ = Player::OnHealthChanged.Subscribe([this](Player* p, int h) { ... });
//     Player::OnHealthChanged.Unsubscribe(token_);                  // in OnDisable
//     OnHealthChanged.Raise(this, health);
//
// The declared member holds nothing: the listener list lives in the scene of the
// calling thread (Scene::events()), so it is emptied at every reload like the ports
// (platform/runtime/Ports.h), and matches on other threads never hear each other.
// Without a current scene a subscription is refused (token 0) and a raise reaches
// nobody. The listeners are called as `Event` calls them (Event.h).
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/Event.h"

namespace tp {

/// The listener lists of the scene's events, one per declared event.
class EventTable {
public:
    /// The list of the event declared at `key`, made on first use.
    template <typename E>
    E& get(const void* key) {
        if (E* e = find<E>(key)) return *e;
        auto made = std::make_shared<E>();
        E& ref = *made;
        slots_.push_back({key, std::move(made)});
        return ref;
    }
    template <typename E>
    E* find(const void* key) const {
        for (const Slot& s : slots_)
            if (s.key == key) return static_cast<E*>(s.event.get());
        return nullptr;
    }
    void clear() { slots_.clear(); }

private:
    struct Slot {
        const void* key;
        std::shared_ptr<void> event;
    };
    std::vector<Slot> slots_;
};

/// The event table of the calling thread's scene, or null without a scene.
EventTable* CurrentEvents();

/// An event of the scene, declared as a static member (see the top of this file);
/// its address names its list in the scene's table.
template <typename... Args>
class SceneEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    EventToken Subscribe(Handler h) const {
        EventTable* table = CurrentEvents();
        return table ? table->get<Event<Args...>>(this).Subscribe(std::move(h)) : 0;
    }
    void Unsubscribe(EventToken& t) const {
        if (Event<Args...>* e = find()) e->Unsubscribe(t);
        t = 0;
    }
    void Raise(Args... args) const {
        if (Event<Args...>* e = find()) e->Raise(args...);
    }
    void operator()(Args... args) const { Raise(args...); }
    size_t size() const {
        const Event<Args...>* e = find();
        return e ? e->size() : 0;
    }
    void Clear() const {
        if (Event<Args...>* e = find()) e->Clear();
    }

private:
    Event<Args...>* find() const {
        EventTable* table = CurrentEvents();
        return table ? table->find<Event<Args...>>(this) : nullptr;
    }
};

}  // namespace tp
