#pragma once
// The player's accessory rewards as they are kept in the settings store: one entry per
// set, in unlocking order, with its bar, whether it is unlocked and whether it is worn.
//
// The text is one JSON object without whitespace, `allRewards` its only member, each
// entry exactly `ID` (the set's number), `Progress`, `Unlocked`, `Selected`, in that
// order. Progress is written in the fewest digits that read back as the same 32-bit
// float. Reading matches members by name: a missing one keeps its new-entry value,
// others are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "core/AccessoriesType.h"

namespace tp {

struct RewardInfo {
    struct Reward {
        AccessoriesType ID = AccessoriesType::None;
        float Progress = 0;     ///< the bar, 0 to 1; 1 or more is full
        bool Unlocked = false;  ///< the set may be worn
        bool Selected = false;  ///< the set is the one worn
    };
    std::vector<Reward> allRewards;

    /// The entry of `id` (the first in list order), or null.
    Reward* Find(AccessoriesType id);
    const Reward* Find(AccessoriesType id) const;

    std::string ToJson() const;
    /// `f` as the double with the fewest decimal digits that reads back as `f`.
    static double Decimal(float f);

    enum class Read { Empty, Done, Invalid };
    /// Makes a list read from a save playable: every bar into 0..1, entries of no set
    /// of the game (an unknown number, or none given) dropped, and of two entries of one
    /// set the first kept. Returns what was changed, "; "-separated ("" when nothing).
    std::string Repair();

    /// Replaces the list by the one in `text`. An empty text leaves it untouched
    /// (Empty); a text that is not JSON of the saved shape leaves it untouched too
    /// and says why in `why` (Invalid).
    Read FromJson(std::string_view text, std::string* why = nullptr);
};

}  // namespace tp
