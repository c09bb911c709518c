#pragma once
// The authored numbers and colours of the troop templates (content/data/troops.json).
//
// Masses, speeds and bar widths are chosen together: an equal duel drains a bar of
// width w at the other troop's mass m per second (times a 0.8..1.25 variation), so
// w = 2 m lasts about two seconds, and one size up (60 % more mass, a wider bar)
// wins clearly.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/TroopType.h"
#include "platform/runtime/Math.h"

namespace tp {

struct TroopData {
    struct Size {
        float speed = 40;         ///< the troop's speed factor (x fixed step = units per second)
        float mass = 1;           ///< base mass of the rigid body, before upgrades
        Vec2 colliderSize{0.7f, 0.6f};
        float waterWidth = 2;     ///< the bar's starting drawn width
        float modelScale = 1;     ///< the body's scale (0.8, 1.0, 1.3)
        int stripes = 1;          ///< bands around the body, one per size step
    };
    std::array<Size, 3> sizes;  ///< Small, Medium, Large
    float barScale = 2.6f;      ///< world units per bar unit, before the per-size frame scale
    std::array<Color, 3> local, bot;  ///< body colours per size
    Color skin, stripe, eyes, barFrame, mergeRing;

    /// The numbers of a size; Ultimate uses Large's.
    const Size& Of(TroopType t) const { return sizes[size_t(t == TroopType::Ultimate ? 2 : int(t))]; }

    /// Reads and checks `file`; null with one line naming the file and field on a problem.
    static std::shared_ptr<const TroopData> Read(const std::filesystem::path& file, std::string* error);
    /// The file of the built-in content folder.
    static std::filesystem::path DefaultFile();
    /// The built-in data, read once per process (null, with an error line, if it is bad).
    static std::shared_ptr<const TroopData> Default();
};

}  // namespace tp
