#pragma once
// Accessory sets (hats and outfits) a troop can wear. Default is owned from the start.
#include <optional>
#include <string_view>

namespace tp {

enum class AccessoriesType : int {
    None = 0,
    Baseball = 1,
    Gentle = 2,
    Pirate = 3,
    Police = 4,
    SuperBowl = 5,
    Default = 6,
    Pilot = 7,
    Cowboy = 8,
    Egypt = 9,
    Fire = 10,
    Glad = 11,
    India = 12,
};

inline constexpr const char* kAccessoriesNames[] = {"None",    "Baseball", "Gentle", "Pirate", "Police",
                                                    "SuperBowl", "Default", "Pilot",  "Cowboy", "Egypt",
                                                    "Fire",    "Glad",     "India"};

inline const char* AccessoriesName(AccessoriesType t) {
    int i = int(t);
    return i >= 0 && i <= 12 ? kAccessoriesNames[i] : "None";
}

/// The set called `name` (exact spelling), or nothing.
inline std::optional<AccessoriesType> AccessoriesFromName(std::string_view name) {
    for (int i = 0; i <= 12; ++i)
        if (name == kAccessoriesNames[i]) return AccessoriesType(i);
    return std::nullopt;
}

}  // namespace tp
