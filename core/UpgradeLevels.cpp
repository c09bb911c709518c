#include "core/UpgradeLevels.h"

#include "core/GameSettings.h"
#include "core/LevelData.h"
#include "core/LevelTablePort.h"
#include "core/Saturating.h"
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
