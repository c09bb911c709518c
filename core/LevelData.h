#pragma once
// A tuning table: upgrade values and costs, the reward list, the level rows and the
// bot's difficulty ranges. Loaded from content and shared read-only by every scene.
#include <vector>

#include "core/BySize.h"
#include "core/Levels.h"
#include "core/RewardData.h"

namespace tp {

struct LevelData {
    float obstaclePushStrength_S = 0, obstaclePushStrength_M = 0, obstaclePushStrength_L = 0;
    float upgradeValue_S = 0.1f, upgradeValue_M = 0.1f, upgradeValue_L = 0.1f;
    float upgradeCost_S = 0, upgradeCost_M = 0, upgradeCOst_L = 0;
    RewardData allRewardDatas;
    std::vector<Levels> m_levelDataList;
    int EasyGame_Condition = 0;
    int HardGame_Condition = 0;
    float aiHarderRange_Min = 1, aiHarderRange_Max = 1;
    float aiHardRange_Min = 1, aiHardRange_Max = 1;
    float aiNormalRange_Min = 1, aiNormalRange_Max = 1;
    float aiEasyRange_Min = 1, aiEasyRange_Max = 1;
    float aiEasierRange_Min = 1, aiEasierRange_Max = 1;

    BySize<float> obstaclePushStrength() const {
        return {obstaclePushStrength_S, obstaclePushStrength_M, obstaclePushStrength_L};
    }
    BySize<float> upgradeValue() const { return {upgradeValue_S, upgradeValue_M, upgradeValue_L}; }
    BySize<float> upgradeCost() const { return {upgradeCost_S, upgradeCost_M, upgradeCOst_L}; }

    /// The row that plays level index `levelIndex`: the first row, in list order, whose
    /// maxLevel is at least levelIndex + 1, else the last row; null for an empty table.
    const Levels* RowForLevel(int levelIndex) const {
        if (m_levelDataList.empty()) return nullptr;
        for (const Levels& row : m_levelDataList)
            if (row.maxLevel >= static_cast<long long>(levelIndex) + 1) return &row;
        return &m_levelDataList.back();
    }
};

}  // namespace tp
