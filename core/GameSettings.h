#pragma once
// Every value the game keeps in the settings store, with its type and its default.
//
// This is the one table of persisted keys; game code reads and writes them through
// these calls (or tp::PlayerPrefs with the same names and defaults), never with a
// second spelling of a key or a second default.
#include <string>

#include "core/TroopType.h"

namespace tp {

class GameSettings {
public:
    // Keys beside the seven of GameConst.
    static constexpr const char* IS_FIRST_MERGED_SMALL = "isFirstMergedSmall";
    static constexpr const char* IS_FIRST_MERGED_MEDIUM = "isFirstMergedMedium";
    static constexpr const char* IS_HAPTIC_ON = "isHapticOn";
    static constexpr const char* CURRENT_PLAYER_NAME = "CurrentPlayerName";
    static constexpr const char* CURRENT_SCORE = "CurrentScore";

    static constexpr const char* kDefaultPlayerName = "玩家";

    /// 0-based index of the level being played ("CurrentLevel", default 0).
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    /// Signed run of wins (positive) or losses (negative), default 0.
    static int WinningStreak();
    static void SetWinningStreak(int streak);
    /// Accumulated power upgrades of a size (float, default 0); Ultimate uses Large's key.
    static float PowerMultiplier(TroopType size);
    static void SetPowerMultiplier(TroopType size, float value);
    /// The multiplier key of a size; Ultimate shares Large's.
    static const char* PowerMultiplierKey(TroopType size);
    static int IsFirstMergedSmall();
    static void SetIsFirstMergedSmall(int v);
    static int IsFirstMergedMedium();
    static void SetIsFirstMergedMedium(int v);
    /// 0 while haptic pulses play, 1 (the default) while they are off.
    static int IsHapticOn();
    static void SetIsHapticOn(int v);
    static std::string CurrentPlayerName();
    static void SetCurrentPlayerName(const std::string& name);
    /// The coin balance, default 0.
    static int CurrentScore();
    static void SetCurrentScore(int coins);
    /// The accessory reward state as JSON text, default empty.
    static std::string RewardInfo();
    static void SetRewardInfo(const std::string& json);
    /// "yes" once the new-Large-troop notice has been shown, default empty.
    static std::string NewOk();
    static void SetNewOk(const std::string& v);
    /// The accessory sets the player has seen unlocked in the shop, as their numbers
    /// joined by commas ("6,3"), default empty.
    static std::string ShopSeen();
    static void SetShopSeen(const std::string& ids);
};

}  // namespace tp
