#pragma once
// Troop sizes. The value names double as parts of animation trigger names, so
// TroopTypeName gives them exactly as written here.
namespace tp {

enum class TroopType : int {
    Small = 0,
    Medium = 1,
    Large = 2,
    Ultimate = 3,
};

/// How many values TroopType has: every size, the ultimate troop last.
inline constexpr int kTroopTypes = int(TroopType::Ultimate) + 1;

inline const char* TroopTypeName(TroopType t) {
    switch (t) {
        case TroopType::Small: return "Small";
        case TroopType::Medium: return "Medium";
        case TroopType::Large: return "Large";
        case TroopType::Ultimate: return "Ultimate";
    }
    return "Small";
}

}  // namespace tp
