#pragma once
// `ComponentCast<T>(c)`: what `dynamic_cast<T*>(c)` answers, remembered per class.
//
// A component's class never changes, and no component class inherits virtually, so
// whether an object of class D is a T, and where its T part sits, is the same for
// every D: the first cast of each class asks the language's cast (which walks the
// class tree comparing type names) and every later one reads the answer from a small
// table of this thread. Type lookups over a whole scene (the first FindObjectsOfType
// of a type casts every component) and the UI's walks over its tree lean on it.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace tp {

class Component;

namespace detail {

// Open addressing on the class's type_info address; grows at half full.
struct CastMemo {
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    Entry* slots = nullptr;
    size_t mask = 0;
    size_t used = 0;

    static size_t hash(const std::type_info* t) {
        auto v = reinterpret_cast<uintptr_t>(t);
        return size_t((v >> 4) ^ (v >> 12));
    }
    bool find(const std::type_info* t, std::ptrdiff_t& offset) const {
        if (!slots) return false;
        for (size_t i = hash(t) & mask;; i = (i + 1) & mask) {
            if (slots[i].type == t) {
                offset = slots[i].offset;
                return true;
            }
            if (!slots[i].type) return false;
        }
    }
    void insert(const std::type_info* t, std::ptrdiff_t offset);
    ~CastMemo() { delete[] slots; }
};

}  // namespace detail

// (C is always Component: as a parameter, the class need not be complete here.)
template <typename T, typename C = Component>
T* ComponentCast(C* c) {
    if (!c) return nullptr;
    static thread_local detail::CastMemo memo;
    const std::type_info* cls = &typeid(*c);
    std::ptrdiff_t offset;
    if (!memo.find(cls, offset)) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::CastMemo::kNotA;
        memo.insert(cls, offset);
    }
    return offset == detail::CastMemo::kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

}  // namespace tp
