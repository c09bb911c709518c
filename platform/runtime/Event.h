#pragma once
// Multicast events: one listener list per event, a member of the object that raises
// it (a button's onClick). An event of a whole class, heard across layers, is a
// SceneEvent (SceneEvent.h), whose list belongs to the scene.
// Listeners are called in subscription order on the raising thread, from a snapshot
// taken when the raise starts: a listener added during a raise is not called by it,
// and a listener removed during a raise is still called by it (objects are only
// freed at the end of the frame, so that call is always safe).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tp {

/// A subscription; pass it back to `Unsubscribe`. Zero means "none".
using EventToken = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a listener at the end of the list; returns its token.
    EventToken Subscribe(Handler h) {
        EventToken t = ++next_;
        auto list = std::make_shared<List>(list_ ? *list_ : List{});
        list->push_back({t, std::make_shared<Handler>(std::move(h))});
        list_ = std::move(list);
        return t;
    }
    /// Removes a listener; unknown tokens are ignored. Sets the token to 0.
    void Unsubscribe(EventToken& t) {
        if (t == 0 || !list_) return;
        auto list = std::make_shared<List>(*list_);
        std::erase_if(*list, [&](const Entry& e) { return e.token == t; });
        list_ = std::move(list);
        t = 0;
    }
    /// Calls every listener of the snapshot, in subscription order.
    void Raise(Args... args) const {
        auto snapshot = list_;  // copy-on-write: the snapshot never changes under us
        if (!snapshot) return;
        for (const auto& e : *snapshot) (*e.handler)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }
    size_t size() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Entry { EventToken token; std::shared_ptr<Handler> handler; };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    EventToken next_ = 0;
};

}  // namespace tp
