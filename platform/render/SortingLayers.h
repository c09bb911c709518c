#pragma once
// The named sorting layers, drawn in the order listed: "Default", "SortingLayer1",
// "SortingLayer2", then any layer content adds. One list for the whole process;
// add layers while setting up, before scenes draw.
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class SortingLayers {
public:
    /// The draw position of a layer; an unknown name counts as "Default" (0).
    static int IndexOf(std::string_view name);
    /// Adds a layer after the existing ones (no-op for a known name); returns its index.
    static int Add(std::string_view name);
    static bool Exists(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace tp
