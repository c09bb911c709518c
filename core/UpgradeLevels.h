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
    /// The table in force (the level manager's), or null before there is one.
    static const LevelData* TableInForce();
};

}  // namespace tp
