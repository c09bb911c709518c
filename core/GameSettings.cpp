/*
 * Typed access to the settings store: a getter passes PlayerPrefs a key and the default for an
 * absent entry, and its setter writes under the same key. Nothing is cached or range-checked here,
 * so a damaged value reaches the caller as stored; UpgradeLevels::ClampStored repairs the power
 * multipliers through these same calls.
 */
#include "core/GameSettings.h"

#include "core/BySize.h"
#include "core/GameConst.h"
#include "platform/settings/PlayerPrefs.h"

namespace tp {

int GameSettings::CurrentLevel() { return PlayerPrefs::GetInt(GameConst::PREFS_CURRENT_LEVEL, 0); }
void GameSettings::SetCurrentLevel(int level) { PlayerPrefs::SetInt(GameConst::PREFS_CURRENT_LEVEL, level); }

int GameSettings::WinningStreak() { return PlayerPrefs::GetInt(GameConst::PREFS_WINNING_STREAK, 0); }
void GameSettings::SetWinningStreak(int streak) { PlayerPrefs::SetInt(GameConst::PREFS_WINNING_STREAK, streak); }

const char* GameSettings::PowerMultiplierKey(TroopType size) {
    // One key per tuned size, Small first. Swapping two entries would still compile, but would
    // exchange the saved upgrades of those sizes.
    static constexpr BySize<const char*> kKeys{GameConst::PREFS_POWER_SMALL_MULTIPLIER,
                                               GameConst::PREFS_POWER_MEDIUM_MULTIPLIER,
                                               GameConst::PREFS_POWER_LARGE_MULTIPLIER};
    // BySize maps the index through TunedSize, so Ultimate (3) reads entry 2, Large's key, instead
    // of running past the array.
    return kKeys[size];
}
float GameSettings::PowerMultiplier(TroopType size) { return PlayerPrefs::GetFloat(PowerMultiplierKey(size), 0.0f); }
// Replaces the stored total instead of adding to it; a write for Ultimate overwrites Large's
// value.
void GameSettings::SetPowerMultiplier(TroopType size, float value) {
    PlayerPrefs::SetFloat(PowerMultiplierKey(size), value);
}

int GameSettings::IsFirstMergedSmall() { return PlayerPrefs::GetInt(IS_FIRST_MERGED_SMALL, 0); }
void GameSettings::SetIsFirstMergedSmall(int v) { PlayerPrefs::SetInt(IS_FIRST_MERGED_SMALL, v); }
int GameSettings::IsFirstMergedMedium() { return PlayerPrefs::GetInt(IS_FIRST_MERGED_MEDIUM, 0); }
void GameSettings::SetIsFirstMergedMedium(int v) { PlayerPrefs::SetInt(IS_FIRST_MERGED_MEDIUM, v); }

// The one integer default here that is not 0, so an absent key and a stored 0 mean different
// things.
int GameSettings::IsHapticOn() { return PlayerPrefs::GetInt(IS_HAPTIC_ON, 1); }
void GameSettings::SetIsHapticOn(int v) { PlayerPrefs::SetInt(IS_HAPTIC_ON, v); }

std::string GameSettings::CurrentPlayerName() { return PlayerPrefs::GetString(CURRENT_PLAYER_NAME, kDefaultPlayerName); }
void GameSettings::SetCurrentPlayerName(const std::string& name) { PlayerPrefs::SetString(CURRENT_PLAYER_NAME, name); }

int GameSettings::CurrentScore() { return PlayerPrefs::GetInt(CURRENT_SCORE, 0); }
// Takes the whole new balance, not a change to it.
void GameSettings::SetCurrentScore(int coins) { PlayerPrefs::SetInt(CURRENT_SCORE, coins); }

std::string GameSettings::RewardInfo() { return PlayerPrefs::GetString(GameConst::PREFS_REWARD_INFO, ""); }
void GameSettings::SetRewardInfo(const std::string& json) { PlayerPrefs::SetString(GameConst::PREFS_REWARD_INFO, json); }

std::string GameSettings::NewOk() { return PlayerPrefs::GetString(GameConst::PREFS_NEW_OK, ""); }
void GameSettings::SetNewOk(const std::string& v) { PlayerPrefs::SetString(GameConst::PREFS_NEW_OK, v); }

std::string GameSettings::ShopSeen() { return PlayerPrefs::GetString(GameConst::PREFS_SHOP_SEEN, ""); }
void GameSettings::SetShopSeen(const std::string& ids) { PlayerPrefs::SetString(GameConst::PREFS_SHOP_SEEN, ids); }

}  // namespace tp
