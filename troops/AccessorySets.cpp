/*
 * Looks accessory sets up by id in a list the caller owns, building and appending a set only on
 * its first successful request.
 */
#include "troops/AccessorySets.h"

#include "platform/runtime/Scene.h"

namespace tp {

const AccessoryPieces* FindOrBuildAccessories(std::vector<AccessoryPieces>& sets, AccessoriesType id, Scene* scene,
                                              const AccessoryBuilder& build) {
    if (id == AccessoriesType::None) return nullptr;
    for (const AccessoryPieces& set : sets)
        if (set.ID == id) return &set;
    if (!build || !scene) return nullptr;
    scene->BeginConstruction();
    std::vector<GameObject*> pieces = build(*scene, id);
    scene->EndConstruction();
    // An empty result is not stored, so asking for the same id again runs the builder again.
    if (pieces.empty()) return nullptr;
    sets.push_back({id, std::move(pieces)});
    return &sets.back();
}

AccessoriesType ShownSet(const std::vector<AccessoryPieces>& sets) {
    for (const AccessoryPieces& set : sets)
        for (GameObject* piece : set.allObjects)
            if (piece && piece->activeSelf()) return set.ID;
    return AccessoriesType::None;
}

}  // namespace tp
