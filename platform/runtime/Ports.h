#pragma once
// Ports: the one way for game code to call a subsystem that sits above it.
//
// The lower layer declares what it needs as a small class of virtual methods whose
// bodies do nothing (or return a harmless value): that class is its own null default,
// so the lower layer runs alone in tests. The higher subsystem derives from it and
// fills the port when its single instance is created, and empties it when that
// instance is removed:
//
//     void ScoreManager::Awake()     { FillPort<CoinPort>(this); }
//     void ScoreManager::OnDestroy() { EmptyPort<CoinPort>(this); }
//     ...
//     Port<CoinPort>().PayMerge(result, pos);   // in troops/, which cannot see ScoreManager
//
// The table belongs to the scene of the calling thread: it is emptied with the scene
// at every reload, so fixtures never clear anything by hand and matches on other
// threads never see each other's ports. A port holds a plain pointer: the filler
// must empty it before it is freed (OnDestroy does, and the scene's clear drops any
// left over). The null default is shared by every thread and must stay stateless.
#include <type_traits>
#include <typeindex>
#include <vector>

namespace tp {

/// The scene's filled ports, one implementation per port type.
class PortTable {
public:
    void fill(std::type_index port, void* impl);
    /// Empties the port only if `impl` is the one that filled it.
    void empty(std::type_index port, void* impl);
    void* find(std::type_index port) const;
    void clear() { slots_.clear(); }

private:
    struct Slot {
        std::type_index port;
        void* impl;
    };
    std::vector<Slot> slots_;
};

/// The port table of the calling thread's scene, or null without a scene.
PortTable* CurrentPorts();

/// The implementation filling port `I` in the current scene, or `I`'s null default.
template <typename I>
I& Port() {
    static_assert(std::is_default_constructible_v<I>, "a port is its own null default");
    if (PortTable* table = CurrentPorts())
        if (void* impl = table->find(typeid(I))) return *static_cast<I*>(impl);
    static I none;
    return none;
}

/// Whether something fills port `I` in the current scene.
template <typename I>
bool PortFilled() {
    PortTable* table = CurrentPorts();
    return table && table->find(typeid(I));
}

/// Fills port `I` with `impl` (name the port: `FillPort<CoinPort>(this)`); the last
/// filler wins. Without a current scene nothing happens.
template <typename I>
void FillPort(std::type_identity_t<I>* impl) {
    if (PortTable* table = CurrentPorts()) table->fill(typeid(I), static_cast<I*>(impl));
}

/// Empties port `I` if `impl` still fills it.
template <typename I>
void EmptyPort(std::type_identity_t<I>* impl) {
    if (PortTable* table = CurrentPorts()) table->empty(typeid(I), static_cast<I*>(impl));
}

}  // namespace tp
