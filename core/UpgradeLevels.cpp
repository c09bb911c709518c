#include "core/UpgradeLevels.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameSettings.h"
#include "core/LevelData.h"
#include "core/LevelTablePort.h"
#include "core/Saturating.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ports.h"

namespace tp {

const LevelData* UpgradeLevels::TableInForce() {
    return Port<LevelTablePort>().TableInForce();
}

int UpgradeLevels::Compute(float multiplier, float step) {
    // A zero step would make the level undefined; content checking rejects it, and
    // should one slip through the player simply stays at level 1.
    if (!(step > 0.0f)) return 1;
    // Divided in float, as the level has always been; a stored multiplier may be
    // anything a save file held (1e30, a negative number).
    const float ratio = multiplier / step;
    return Saturating::Add(Saturating::ToInt(ratio), 1);
}

int UpgradeLevels::MaxLevel(float step, float cost) {
    constexpr int kPurchases = 100000;
    // The price at level L is cost x (L + 1), counted in an int.
    if (!(cost >= 1)) return kPurchases;
    return int(std::max(1.0, std::min(double(kPurchases), std::floor(double(INT_MAX) / double(cost)) - 1)));
}

void UpgradeLevels::ClampStored(const LevelData& table) {
    std::string changed;
    for (TroopType size : TunedSizes()) {
        const float step = table.upgradeValue()[size];
        if (!(step > 0.0f)) continue;
        const int top = MaxLevel(step, table.upgradeCost()[size]);
        float highest = float(double(step) * (top - 1));
        while (Compute(highest, step) < top) highest = std::nextafter(highest, FLT_MAX);
        const float m = GameSettings::PowerMultiplier(size);
        float fixed = m;
        if (m < 0) fixed = 0;
        else if (m > highest) fixed = highest;
        if (fixed == m) continue;
        char line[160];
        std::snprintf(line, sizeof line, "%s\"%s\" %g made %g (level %d)", changed.empty() ? "" : "; ",
                      GameSettings::PowerMultiplierKey(size), double(m), double(fixed), Compute(fixed, step));
        changed += line;
        GameSettings::SetPowerMultiplier(size, fixed);
    }
    if (!changed.empty()) Log::Error("Upgrade multipliers outside what purchases can reach: " + changed);
}

int UpgradeLevels::ForSize(TroopType size) {
    const LevelData* table = TableInForce();
    if (!table) return 1;
    const TroopType tuned = TunedSize(size);
    return Compute(GameSettings::PowerMultiplier(tuned), table->upgradeValue()[tuned]);
}

int UpgradeLevels::GetCurrentLevel_S() { return ForSize(TroopType::Small); }
int UpgradeLevels::GetCurrentLevel_M() { return ForSize(TroopType::Medium); }
int UpgradeLevels::GetCurrentLevel_L() { return ForSize(TroopType::Large); }

}  // namespace tp
