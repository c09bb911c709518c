#pragma once
// The local player's power-upgrade level of each size, derived from the stored
// multipliers: (int)(multiplier / upgrade step) + 1, in single precision.
//
// Every reader (troops, merges, queue slots, the upgrade panel, the bot's AI level)
// goes through these, so the rule exists once. The front end's GetCurrentLevel_*
// operations forward here.
#include "core/TroopType.h"

namespace tp {

struct LevelData;

class UpgradeLevels {
public:
    /// Small upgrade level; 1 without upgrades. Reads the store on every call.
    static int GetCurrentLevel_S();
    static int GetCurrentLevel_M();
    static int GetCurrentLevel_L();
    /// Small, Medium, or Large for any other size (Ultimate included).
    static int ForSize(TroopType size);
    /// The rule itself for a given table; a table with a non-positive step gives 1.
    static int Compute(float multiplier, float step);
    /// The highest level any purchase can reach: a hundred thousand purchases (far
    /// beyond a lifetime of play, and where a float multiplier still moves by one step
    /// per purchase), or less when the size's price would pass the coin counter's limit.
    static int MaxLevel(float step, float cost);
    /// Brings each stored multiplier into what purchases under `table` can produce
    /// (0 up to the multiplier of MaxLevel), so that a damaged save (-3.4e38, 1e20)
    /// shows a real level and price and a purchase moves it again. One error line names
    /// what was changed; nothing is written when all are in range. (A purchase past the
    /// top goes back to it at the next start: never met in play.)
    static void ClampStored(const LevelData& table);
    /// The table in force (the level manager's), or null before there is one.
    static const LevelData* TableInForce();
};

}  // namespace tp
