#pragma once
// A contact sheet of the accessory sets, for designers: every set on a Small troop of
// each side (the bot's facing the camera, the player's seen from behind, as in a
// match) with its name, and below them all twelve again at the size a Small troop
// has in the middle of the field. Built into its own scene; nothing runs in it.
namespace tp {

class Scene;

class AccessorySheet {
public:
    /// Builds the sheet (its own camera, troops and labels) into `scene`.
    static void Build(Scene& scene);
};

}  // namespace tp
