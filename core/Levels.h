#pragma once
// One row of a level table: the tuning of every match whose level it serves.
namespace tp {

struct Levels {
    int maxLevel = 1;  ///< highest 1-based level number this row serves
    int lane_S = 0;
    int lane_M = 0;
    int lane_L = 0;
    float Tier1_Freq_Player = 0, Tier2_Freq_Player = 0, Tier3_Freq_Player = 0;
    float Tier1_Freq_BOT = 0, Tier2_Freq_BOT = 0, Tier3_Freq_BOT = 0;
    float AI_DeploymentTime = 0;  ///< carried for the record; no rule reads it
    float AI_DeploymentTime_G23 = 0;
    float AI_DeploymentTime_Critical = 0;
    int AI_DeploymentTime_Critical_Ratio = 0;
    int Obstacle_M = 0;
    int Obstacle_L = 0;
    int RespawnRate_Tier1_G1 = 0, RespawnRate_Tier2_G1 = 0, RespawnRate_Tier3_G1 = 0;
    int RespawnRate_Tier1 = 0, RespawnRate_Tier2 = 0, RespawnRate_Tier3 = 0;

    int numberOfLanes() const { return lane_S + lane_M + lane_L; }
};

}  // namespace tp
