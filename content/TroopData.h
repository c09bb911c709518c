#pragma once
// The authored numbers and colours of the troop templates (data/troops.json of the
// content folder).
//
// Masses, speeds and bar widths are chosen together: in a duel a bar of width w
// drains by the other troop's mass m per second (times a 0.8..1.25 variation).
// Between equals that lasts w / m: about 2.0, 1.6 and 1.3 s for Small, Medium and
// Large. One size up has 60 % more mass and a wider bar, so it outlasts the smaller
// troop about twice over and shoves it back meanwhile.
#include <array>
#include <filesystem>
#include <string>

#include "core/BySize.h"
#include "core/TroopType.h"
#include "platform/runtime/Math.h"

namespace tp {

struct TroopData {
    struct Size {
        float speed = 40;        ///< the troop's speed factor (x fixed step = units per second)
        float mass = 1;          ///< base mass of the rigid body, before upgrades
        Vec2 colliderSize{0.7f, 0.6f};
        float waterWidth = 2;    ///< the bar's starting drawn width
        float modelScale = 1;    ///< the body's scale (about 0.8, 1.0, 1.3)
        int stripes = 1;         ///< stripes on the chest and back, one more per size
    };
    BySize<Size> sizes;         ///< Small, Medium, Large
    float barScale = 3.5f;      ///< world units per bar unit, before the per-size frame scale
    /// Body and head until the side's materials are put on (see TroopColours).
    Color body = Color::Hex("#9AA3B5"), others = Color::Hex("#F4D2B0");
    Color stripe = Color::white(), eyes = Color::Hex("#1C2333");
    Color barFrame = Color::Hex("#1C2333"), mergeRing = Color::Hex("#FFC83D");

    /// The numbers of a size; Ultimate uses Large's.
    const Size& Of(TroopType t) const { return sizes[t]; }

    /// Reads and checks `file` into `out`; false with one line naming the file and field.
    static bool Read(const std::filesystem::path& file, TroopData& out, std::string* error);
};

}  // namespace tp
