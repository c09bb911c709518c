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
    /// The stand at the local end of a row: a step and two posts (slot 0 the side's
    /// colour, slot 1 the stone edge, slot 2 the caps). Its pivot lies 0.05 inside
    /// the first visible tile; it reaches back from there.
    static ModelPtr StandLocal();
    /// The stand at the bot's end: a step, two posts and a low back rail, on the first
    /// removed tile (pivot at that tile's centre, front edge on the last visible one).
    static ModelPtr StandBot();
    /// The medium obstacle: a wide wooden crate, pivot 0.4 above the ground (slot 0
    /// the boards, slot 1 the frame).
    static ModelPtr Crate();
    /// The large obstacle: a two-tier concrete barrier, pivot 0.9 above the ground
    /// (slot 0 concrete, slot 1 the warning band, slot 2 its dark chevrons).
    static ModelPtr Barrier();
    /// A board and a concrete chunk: pieces of a broken obstacle.
    static ModelPtr Board();
    static ModelPtr Chunk();
    static constexpr const char* kWood = "#C9A46E";
    static constexpr const char* kWoodDark = "#7A5A36";
    static constexpr const char* kConcrete = "#9A9DA6";
};

}  // namespace tp
