// Every persisted key reads its default from a fresh store and keeps its type.
#include <gtest/gtest.h>

#include "core/GameConst.h"
#include "core/GameSettings.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"

namespace tp {
namespace {

TEST(GameSettings, FreshStoreGivesEveryDefaultAndWritesKeepTheirType) {
    // An empty store of its own keeps earlier tests' values from hiding a wrong default, and keeps
    // these writes out of theirs.
    SettingsStore store;
    SettingsStore* previous = SettingsStore::SetCurrent(&store);
    // The defaults must be read before the first write below, while no key exists yet.
    EXPECT_EQ(GameSettings::CurrentLevel(), 0);
    EXPECT_EQ(GameSettings::WinningStreak(), 0);
    for (TroopType t : {TroopType::Small, TroopType::Medium, TroopType::Large})
        EXPECT_EQ(GameSettings::PowerMultiplier(t), 0.0f);
    EXPECT_EQ(GameSettings::IsFirstMergedSmall(), 0);
    EXPECT_EQ(GameSettings::IsFirstMergedMedium(), 0);
    EXPECT_EQ(GameSettings::IsHapticOn(), 1);
    EXPECT_EQ(GameSettings::CurrentPlayerName(), "玩家");
    EXPECT_EQ(GameSettings::CurrentScore(), 0);
    EXPECT_EQ(GameSettings::RewardInfo(), "");
    EXPECT_EQ(GameSettings::NewOk(), "");

    GameSettings::SetCurrentLevel(3);
    GameSettings::SetWinningStreak(-2);
    GameSettings::SetPowerMultiplier(TroopType::Ultimate, 0.5f);
    GameSettings::SetIsHapticOn(0);
    GameSettings::SetCurrentPlayerName("Ana");
    GameSettings::SetNewOk("yes");
    // Each fallback differs from the value written, here -1 against 3, so a missing key cannot
    // pass. Reading with the typed getter under the literal key pins both the name and the type
    // that saved games rely on.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Prefs_Winning_Streak", 0), -2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Prefs_Power_Large_Multiplier", 0), 0.5f);  // Ultimate shares Large's
    EXPECT_EQ(PlayerPrefs::GetInt("isHapticOn", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentPlayerName", ""), "Ana");
    EXPECT_EQ(PlayerPrefs::GetString(GameConst::PREFS_NEW_OK, ""), "yes");
    // The store is local to this test, so the previous one has to be put back before it goes out
    // of scope, or the current pointer would dangle.
    SettingsStore::SetCurrent(previous);
}

}  // namespace
}  // namespace tp
