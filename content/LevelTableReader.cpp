#include "content/LevelTableReader.h"

#include <cstdio>
#include <set>

#include "battlefield/TerrainBackground.h"
#include "content/FieldLayout.h"
#include "content/JsonFields.h"
#include "core/BySize.h"
#include "core/UpgradeLevels.h"

namespace tp {
namespace {

// The ranges the numbers' meanings allow. A size weight adds one bag entry per
// started 10, so 1000 is a hundred entries; times are seconds.
constexpr double kMaxWeight = 1000;
constexpr double kMaxSeconds = 600;
constexpr int kMaxLevelNumber = 1000000000;

// More upgrades of one size than any player buys.
constexpr int kCheckedUpgrades = 1000;

// The first purchase after which the derived level falls behind the purchases made
// (the stored sum of steps divided by one step truncates below their number), or 0.
int FirstLostUpgrade(float step) {
    float sum = 0;
    for (int n = 1; n <= kCheckedUpgrades; ++n) {
        sum += step;
        if (UpgradeLevels::Compute(sum, step) != n + 1) return n;
    }
    return 0;
}

bool ReadRow(JsonFields& j, const nlohmann::json& o, const std::string& p, Levels& r) {
    if (!j.Object(o, p)) return false;
    j.Int(o, p, "maxLevel", r.maxLevel, 1, kMaxLevelNumber);
    // Each at most the field's lane count, so that their sum cannot overflow.
    j.Int(o, p, "lane_S", r.lane_S, 0, FieldLayout::kLanes);
    j.Int(o, p, "lane_M", r.lane_M, 0, FieldLayout::kLanes);
    j.Int(o, p, "lane_L", r.lane_L, 0, FieldLayout::kLanes);
    j.Float(o, p, "Tier1_Freq_Player", r.Tier1_Freq_Player, 0, kMaxWeight);
    j.Float(o, p, "Tier2_Freq_Player", r.Tier2_Freq_Player, 0, kMaxWeight);
    j.Float(o, p, "Tier3_Freq_Player", r.Tier3_Freq_Player, 0, kMaxWeight);
    j.Float(o, p, "Tier1_Freq_BOT", r.Tier1_Freq_BOT, 0, kMaxWeight);
    j.Float(o, p, "Tier2_Freq_BOT", r.Tier2_Freq_BOT, 0, kMaxWeight);
    j.Float(o, p, "Tier3_Freq_BOT", r.Tier3_Freq_BOT, 0, kMaxWeight);
    j.Float(o, p, "AI_DeploymentTime", r.AI_DeploymentTime, 0, kMaxSeconds);
    j.Float(o, p, "AI_DeploymentTime_G23", r.AI_DeploymentTime_G23, 0, kMaxSeconds);
    j.Float(o, p, "AI_DeploymentTime_Critical", r.AI_DeploymentTime_Critical, 0, kMaxSeconds);
    j.Int(o, p, "AI_DeploymentTime_Critical_Ratio", r.AI_DeploymentTime_Critical_Ratio, 0, 100);
    j.Int(o, p, "Obstacle_M", r.Obstacle_M, 0, 100);
    j.Int(o, p, "Obstacle_L", r.Obstacle_L, 0, 100);
    j.Int(o, p, "RespawnRate_Tier1_G1", r.RespawnRate_Tier1_G1, 0, int(kMaxSeconds));
    j.Int(o, p, "RespawnRate_Tier2_G1", r.RespawnRate_Tier2_G1, 0, int(kMaxSeconds));
    j.Int(o, p, "RespawnRate_Tier3_G1", r.RespawnRate_Tier3_G1, 0, int(kMaxSeconds));
    j.Int(o, p, "RespawnRate_Tier1", r.RespawnRate_Tier1, 0, int(kMaxSeconds));
    j.Int(o, p, "RespawnRate_Tier2", r.RespawnRate_Tier2, 0, int(kMaxSeconds));
    j.Int(o, p, "RespawnRate_Tier3", r.RespawnRate_Tier3, 0, int(kMaxSeconds));
    if (!j.ok()) return false;

    if (r.numberOfLanes() < 1 || r.numberOfLanes() > FieldLayout::kLanes)
        return j.Fail(JsonFields::Join(p, "lane_S"), "lane_S + lane_M + lane_L must be 1 to 3");
    const int spots = LevelTableReader::ObstacleSpots(r);
    if (r.Obstacle_M + r.Obstacle_L > spots)
        return j.Fail(JsonFields::Join(p, "Obstacle_M"),
                      "Obstacle_M + Obstacle_L = " + std::to_string(r.Obstacle_M + r.Obstacle_L) +
                          " is more than the " + std::to_string(spots) + " obstacle spots of its lanes");
    return true;
}

// The bot's level factor multiplies an upgrade level.
constexpr double kMaxBotFactor = 100;

bool ReadRange(JsonFields& j, const nlohmann::json& o, const std::string& name, float& lo, float& hi) {
    j.Float(o, "", name + "_Min", lo, 0, kMaxBotFactor);
    j.Float(o, "", name + "_Max", hi, 0, kMaxBotFactor);
    if (!j.ok()) return false;
    if (lo > hi) return j.Fail(name + "_Min", "greater than " + name + "_Max");
    return true;
}

bool ReadRewards(JsonFields& j, const nlohmann::json& o, RewardData& out) {
    const nlohmann::json* rd = j.Member(o, "", "allRewardDatas");
    if (!rd || !j.Object(*rd, "allRewardDatas")) return false;
    const nlohmann::json* list = j.Array(*rd, "allRewardDatas", "allRewards");
    if (!list) return false;
    std::set<int> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string p = "allRewardDatas.allRewards[" + std::to_string(i) + "]";
        const nlohmann::json& e = (*list)[i];
        RewardData::Reward r;
        std::string id;
        if (!j.Object(e, p) || !j.String(e, p, "ID", id)) return false;
        auto type = AccessoriesFromName(id);
        if (!type || *type == AccessoriesType::None) return j.Fail(p + ".ID", "unknown accessory set " + JsonFields::Shown(id));
        if (!seen.insert(int(*type)).second) return j.Fail(p + ".ID", JsonFields::Shown(id) + " is listed twice");
        r.ID = *type;
        if (!j.String(e, p, "RewardImage", r.RewardImage) || !j.String(e, p, "Object_3D", r.Object_3D)) return false;
        out.allRewards.push_back(std::move(r));
    }
    if (!seen.count(int(AccessoriesType::Default)))
        return j.Fail("allRewardDatas.allRewards", "has no \"Default\" entry");
    return true;
}

}  // namespace

int LevelTableReader::ObstacleSpots(const Levels& row) {
    // Each lane's row keeps the tiles between the scenery's head and tail cut for
    // its width; a row with four visible tiles or more offers two spots.
    int s = row.lane_S, m = row.lane_M, l = row.lane_L, spots = 0;
    for (int k = 0; k < row.numberOfLanes(); ++k) {
        const char* size = s > 0 ? (--s, "S") : m > 0 ? (--m, "M") : (--l, "L");
        const auto [head, tail] = TerrainBackground::Cuts(size);
        if (FieldLayout::kTilesPerRow - head - tail >= 4) spots += 2;
    }
    return spots;
}

bool LevelTableReader::Read(const std::filesystem::path& file, LevelData& d, std::string* error) {
    JsonFields j(file);
    const nlohmann::json& o = j.root();
    if (j.ok()) j.Object(o, "");
    j.Float(o, "", "obstaclePushStrength_S", d.obstaclePushStrength_S, 0, 100);
    j.Float(o, "", "obstaclePushStrength_M", d.obstaclePushStrength_M, 0, 100);
    j.Float(o, "", "obstaclePushStrength_L", d.obstaclePushStrength_L, 0, 100);
    // A step is also the mass one upgrade adds, so it stays within a few troop masses.
    j.Positive(o, "", "upgradeValue_S", d.upgradeValue_S, 10);
    j.Positive(o, "", "upgradeValue_M", d.upgradeValue_M, 10);
    j.Positive(o, "", "upgradeValue_L", d.upgradeValue_L, 10);
    j.Float(o, "", "upgradeCost_S", d.upgradeCost_S, 0, 1000000);
    j.Float(o, "", "upgradeCost_M", d.upgradeCost_M, 0, 1000000);
    j.Float(o, "", "upgradeCOst_L", d.upgradeCOst_L, 0, 1000000);
    if (j.ok()) {
        // The level is derived from the summed steps, so a step that does not add up
        // exactly in single precision (0.1, 0.15) makes some purchase leave the level
        // where it was: refused, naming the purchase, while a player could reach it.
        const BySize<float> values = d.upgradeValue();
        for (TroopType size : TunedSizes())
            if (int lost = j.ok() ? FirstLostUpgrade(values[size]) : 0; lost > 0) {
                char value[32];
                std::snprintf(value, sizeof value, "%g", double(values[size]));
                j.Fail(std::string("upgradeValue_") + kSizeLetter[size], std::string(value) + " adds up inexactly: upgrade " + std::to_string(lost) +
                                     " would not raise the level; use a step such as 0.125 or 0.25");
            }
    }
    if (j.ok()) ReadRewards(j, o, d.allRewardDatas);
    if (const nlohmann::json* rows = j.ok() ? j.Array(o, "", "m_levelDataList") : nullptr) {
        if (rows->empty()) j.Fail("m_levelDataList", "the level table is empty");
        for (size_t i = 0; j.ok() && i < rows->size(); ++i) {
            Levels r;
            if (ReadRow(j, (*rows)[i], "m_levelDataList[" + std::to_string(i) + "]", r)) d.m_levelDataList.push_back(r);
        }
    }
    // Streak thresholds; the losing one is negated when compared.
    j.Int(o, "", "EasyGame_Condition", d.EasyGame_Condition, 0, 1000000);
    j.Int(o, "", "HardGame_Condition", d.HardGame_Condition, 0, 1000000);
    ReadRange(j, o, "aiHarderRange", d.aiHarderRange_Min, d.aiHarderRange_Max);
    ReadRange(j, o, "aiHardRange", d.aiHardRange_Min, d.aiHardRange_Max);
    ReadRange(j, o, "aiNormalRange", d.aiNormalRange_Min, d.aiNormalRange_Max);
    ReadRange(j, o, "aiEasyRange", d.aiEasyRange_Min, d.aiEasyRange_Max);
    ReadRange(j, o, "aiEasierRange", d.aiEasierRange_Min, d.aiEasierRange_Max);
    if (!j.ok() && error) *error = j.error();
    return j.ok();
}

}  // namespace tp
