/*
 * A flat list searched from the front, where filling a taken port overwrites its pointer, so each
 * port type has at most one slot.
 */
#include "platform/runtime/Ports.h"

#include <algorithm>

namespace tp {

void PortTable::fill(std::type_index port, void* impl) {
    for (Slot& s : slots_)
        if (s.port == port) {
            s.impl = impl;
            return;
        }
    slots_.push_back({port, impl});
}

void PortTable::empty(std::type_index port, void* impl) {
    // A replaced filler that empties late removes nothing.
    std::erase_if(slots_, [&](const Slot& s) { return s.port == port && s.impl == impl; });
}

void* PortTable::find(std::type_index port) const {
    for (const Slot& s : slots_)
        if (s.port == port) return s.impl;
    return nullptr;
}

}  // namespace tp
