/*
 * Keeps one ordered list of layer names for the process, where a name's position is its draw
 * order; code that touches the list holds the mutex.
 */
#include "platform/render/SortingLayers.h"

#include <mutex>

namespace tp {

namespace {
std::mutex g_mutex;
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default", "SortingLayer1", "SortingLayer2"};
    return layers;
}
// The caller must hold g_mutex: locking it again here would deadlock.
int Find(std::string_view name) {
    auto& l = Layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return int(i);
    return -1;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    // Layers are only appended, so "Default" stays at 0 and needs no lock.
    if (name.empty() || name == "Default") return 0;
    std::lock_guard lock(g_mutex);
    int i = Find(name);
    return i < 0 ? 0 : i;
}

int SortingLayers::Add(std::string_view name) {
    std::lock_guard lock(g_mutex);
    int i = Find(name);
    if (i >= 0) return i;
    Layers().emplace_back(name);
    return int(Layers().size()) - 1;
}

bool SortingLayers::Exists(std::string_view name) {
    std::lock_guard lock(g_mutex);
    return Find(name) >= 0;
}

std::vector<std::string> SortingLayers::names() {
    std::lock_guard lock(g_mutex);
    return Layers();
}

}  // namespace tp
