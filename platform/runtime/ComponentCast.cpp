/*
 * Adds classes to the cast table and enlarges it when needed.
 */
#include "platform/runtime/ComponentCast.h"

namespace tp::detail {

void CastMemo::insert(const std::type_info* t, std::ptrdiff_t offset) {
    // Also true for the empty table, where mask is 0. With 64 slots the 33rd entry doubles it, so
    // probing always meets a free slot.
    if (2 * (used + 1) > mask + 1) {
        const size_t size = slots ? 2 * (mask + 1) : 64;
        Entry* old = slots;
        const size_t oldSize = slots ? mask + 1 : 0;
        slots = new Entry[size]{};
        mask = size - 1;
        used = 0;
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].type) insert(old[i].type, old[i].offset);
        delete[] old;
    }
    size_t i = hash(t) & mask;
    while (slots[i].type) i = (i + 1) & mask;
    slots[i] = {t, offset};
    ++used;
}

}  // namespace tp::detail
