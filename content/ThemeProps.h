#pragma once
// The props of the places, built from primitive shapes: harbour crates and cranes,
// beach palms and parasols, roof chimneys and water towers, snowfield pines and
// floes, jungle trees and ferns. Each kind paints its parts with named colours of
// its theme's palette. A prop stands on the bank with its origin on the ground,
// up along -z, and faces +x (towards the lanes when it stands on the left bank).
#include <string>
#include <vector>

#include "platform/render/Model.h"

namespace tp {

class ThemeProps {
public:
    /// The palette colours a kind needs, in its material slot order; null for an
    /// unknown kind.
    static const std::vector<std::string>* PaletteOf(const std::string& kind);
    /// The shared model of a kind (null for an unknown kind).
    static ModelPtr ModelOf(const std::string& kind);
    /// Whether `motif` names a figure the theme pictures can draw.
    static bool IsMotif(const std::string& motif);
};

}  // namespace tp
