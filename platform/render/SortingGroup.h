#pragma once
// Draws every renderer under its object as one unit at its own sorting layer and
// order; inside the group the renderers keep their own layer, order and depth.
// The nearest active, enabled group up the parents applies.
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"

namespace tp {

class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Tells two groups apart when everything else ties (creation order on this thread).
    uint32_t id() const { return id_; }

private:
    static inline thread_local uint32_t s_nextId = 1;
    uint32_t id_ = s_nextId++;
};

}  // namespace tp
