#pragma once
// The accessory sets on a troop's model (a troop in the match or a preview of one): a
// model wears one set at most, so each set is built the first time it is asked for,
// not all twelve with the model.
#include <functional>
#include <vector>

#include "core/AccessoriesType.h"

namespace tp {

class GameObject;
class Scene;

/// One set the model can wear: its pieces, normally inactive.
struct AccessoryPieces {
    AccessoriesType ID = AccessoriesType::None;
    std::vector<GameObject*> allObjects;
};
/// Builds one set's pieces on a model, inactive (none when the model has no such set).
using AccessoryBuilder = std::function<std::vector<GameObject*>(Scene&, AccessoriesType)>;

/// The set `id` among `sets`. The first time it is asked for, `build` makes it in
/// `scene` (its pieces wake only when shown, as pieces built with the model do) and it
/// is added at the end. Null for None, for a set the model does not have, and without a
/// builder or a scene. Valid until another set is added.
const AccessoryPieces* FindOrBuildAccessories(std::vector<AccessoryPieces>& sets, AccessoriesType id, Scene* scene,
                                              const AccessoryBuilder& build);
/// The first set among `sets` with a piece on, or None.
AccessoriesType ShownSet(const std::vector<AccessoryPieces>& sets);

}  // namespace tp
