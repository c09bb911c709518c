/*
 * Chooses the tuning table in Awake and the level's row in Start, then hands the numbers to the
 * match core and sets up the match. Awake also publishes this object as `Instance` and as the
 * level table port, so both can be reached before Start. GameManager's `_instance` must be set by
 * the time AssignData runs, or no sides are created.
 */
#include "match/LevelManager_Game.h"

#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "match/MatchPorts.h"
#include "core/Saturating.h"
#include "core/UpgradeLevels.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ports.h"

namespace tp {

int LevelManager_Game::GetCurrentLevel() { return GameSettings::CurrentLevel(); }

// The addition saturates, so the largest level stays as it is instead of wrapping round.
void LevelManager_Game::IncreaseLevel() { GameSettings::SetCurrentLevel(Saturating::Add(GetCurrentLevel(), 1)); }

void LevelManager_Game::Awake() {
    // The stored level counts from 0 and `m_level` from 1, so forcing 1 stores 0. This replaces
    // the player's stored level.
    if (m_forceLevel) GameSettings::SetCurrentLevel(m_level - 1);
    Instance = this;
    FillPort<LevelTablePort>(this);
    const std::string cohort = PublisherSdk::Instance().PlayerCohort();
    if (cohort == "Easier_Diff" || cohort == "DiffFev_EasierDiff")
        levelDataObj = EasierlevelsData;
    else
        levelDataObj = normalLevelData;
    // Has to follow the choice above, as the stored upgrade levels are clamped to the chosen
    // table.
    if (levelDataObj) UpgradeLevels::ClampStored(*levelDataObj);
}

void LevelManager_Game::Start() { StartCoroutine(StartSequence()); }

Task LevelManager_Game::StartSequence() {
    AssignLevel();
    co_await EndOfFrame{};
}

void LevelManager_Game::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    EmptyPort<LevelTablePort>(this);
}

void LevelManager_Game::AssignLevel() {
    const int level = GetCurrentLevel();
    // Cleared first, so a failed lookup leaves no older row behind.
    m_levelObj = nullptr;
    const Levels* row = levelDataObj ? levelDataObj->RowForLevel(level) : nullptr;
    if (!row) {
        // Content checking refuses an empty table before any scene exists; this only
        // guards hand-made tables, which then get no match instead of a crash.
        Log::Error("LevelManager_Game: no level row to play");
        return;
    }
    m_levelObj = row;
    AssignData();
}

void LevelManager_Game::AssignData() {
    GameManager* gm = GameManager::_instance;
    if (!gm || !m_levelObj) return;
    const Levels& row = *m_levelObj;
    gm->LaneCount = row.lane_S + row.lane_M + row.lane_L;
    gm->Tier1_Freq_Player = row.Tier1_Freq_Player;
    gm->Tier2_Freq_Player = row.Tier2_Freq_Player;
    gm->Tier3_Freq_Player = row.Tier3_Freq_Player;
    gm->Tier1_Freq_BOT = row.Tier1_Freq_BOT;
    gm->Tier2_Freq_BOT = row.Tier2_Freq_BOT;
    gm->Tier3_Freq_BOT = row.Tier3_Freq_BOT;
    gm->RespawnRate_Tier1_G1 = row.RespawnRate_Tier1_G1;
    gm->RespawnRate_Tier2_G1 = row.RespawnRate_Tier2_G1;
    gm->RespawnRate_Tier3_G1 = row.RespawnRate_Tier3_G1;
    gm->RespawnRate_Tier1 = row.RespawnRate_Tier1;
    gm->RespawnRate_Tier2 = row.RespawnRate_Tier2;
    gm->RespawnRate_Tier3 = row.RespawnRate_Tier3;
    // The sides are created only after the numbers above are in place, so they can read them from
    // the start.
    gm->InitiatePlayers();
    Port<ThemePort>().SetTheme();
    Port<MatchScreenPort>().UpdateTheGamePlayUI(GetCurrentLevel());
    // Looks the row up again through `Instance`, so `m_levelObj` must be set before this call.
    gm->PlaceTroopQUeueBot();
}

}  // namespace tp
