/*
 * Holds the key strings under which core/GameSettings.cpp reads and writes shared values in
 * PlayerPrefs; if a string's text changes, the value saved under the old text is no longer found
 * and the default comes back instead.
 */
#pragma once
// Names of the persisted settings that several subsystems share.
namespace tp {

struct GameConst {
    static constexpr const char* PREFS_CURRENT_LEVEL = "CurrentLevel";
    static constexpr const char* PREFS_POWER_SMALL_MULTIPLIER = "Prefs_Power_Small_Multiplier";
    static constexpr const char* PREFS_POWER_MEDIUM_MULTIPLIER = "Prefs_Power_Medium_Multiplier";
    static constexpr const char* PREFS_POWER_LARGE_MULTIPLIER = "Prefs_Power_Large_Multiplier";
    static constexpr const char* PREFS_WINNING_STREAK = "Prefs_Winning_Streak";
    static constexpr const char* PREFS_REWARD_INFO = "Prefs_Reward_Info";
    static constexpr const char* PREFS_NEW_OK = "Prefs_New_OK";
    static constexpr const char* PREFS_SHOP_SEEN = "Prefs_Shop_Seen";
};

}  // namespace tp
