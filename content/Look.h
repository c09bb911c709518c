#pragma once
// The battlefield's look: the palette and the small models of tiles, water,
// platforms and stands. Materials are made per scene build (each scene thread owns
// its own); models are immutable and shared.
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace tp {

class Look {
public:
    static constexpr const char* kStone = "#D9D4C7";
    static constexpr const char* kStoneEdge = "#BDB6A6";
    static constexpr const char* kWaterDeep = "#0E6F8C";
    static constexpr const char* kWaterLight = "#1FB5C9";
    static constexpr const char* kLocal = "#2F7BFF";
    static constexpr const char* kBot = "#FF7A1A";
    static constexpr const char* kWarning = "#FF4D5E";
    // The screens: panels and dark type, secondary type, primary actions, success,
    // input fields.
    static constexpr const char* kInk = "#1C2333";
    static constexpr const char* kSecondary = "#AEB6C8";
    static constexpr const char* kGold = "#FFC83D";
    static constexpr const char* kGreen = "#3DDC84";
    static constexpr const char* kField = "#2A3347";
    // The theme thumbnails' skies.
    static constexpr const char* kSkyDay = "#8FD3FF";
    static constexpr const char* kSkyDusk = "#FFD9A8";

    static MaterialPtr Make(const std::string& name, const char* hex) { return Material::Create(name, Color::Hex(hex)); }

    /// A tile: its top in slot 0 (the pavement colour), its rim in slot 1.
    static ModelPtr Tile();
    /// A local lane's drop platform and its bridge up to the lane.
    static ModelPtr Platform();
    static ModelPtr Bridge();
    /// The stand at one end of a tile row.
    static ModelPtr Stand();
    /// The stand-in body of a troop of a size (0 Small .. 2 Large).
    static ModelPtr TroopBody(int size);
};

}  // namespace tp
