#pragma once
// Reads one level table (levels_normal.json, levels_easier.json) and checks it: every
// field present, typed and within its range (weights 0..1000, times 0..600 s, upgrade
// steps above 0 and at most 10, costs 0..1000000, bot factors 0..100), ordered bot
// ranges, a reward list with the Default set, a non-empty level list whose rows ask
// for one to three lanes and no more obstacles than their visible rows offer.
#include <filesystem>
#include <string>

#include "core/LevelData.h"

namespace tp {

class LevelTableReader {
public:
    /// Fills `out` from `file`; false with one line in `error` naming file and field.
    static bool Read(const std::filesystem::path& file, LevelData& out, std::string* error);
    /// Obstacle spots the rows of a level offer (lane widths counted down S, M, L).
    static int ObstacleSpots(const Levels& row);
};

}  // namespace tp
