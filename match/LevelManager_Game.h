#pragma once
// Picks the tuning table (normal or easier, by cohort) and the level row of this
// match, and pushes the row's numbers into the match core before the sides exist.
//
// One per scene, reached through `Instance`. The table is chosen when the object is
// created, the row at its first run; nothing changes either afterwards.
#include <memory>

#include "core/LevelData.h"
#include "core/LevelTablePort.h"
#include "platform/runtime/Component.h"

namespace tp {

class LevelManager_Game : public Component, public LevelTablePort {
public:
    /// The single instance; set when created, cleared when removed.
    static inline thread_local LevelManager_Game* Instance = nullptr;

    std::shared_ptr<const LevelData> levelDataObj;      ///< the table in force
    std::shared_ptr<const LevelData> EasierlevelsData;  ///< authored
    std::shared_ptr<const LevelData> normalLevelData;   ///< authored
    bool m_forceLevel = false;  ///< authored development switch
    int m_level = 1;            ///< authored 1-based level forced by m_forceLevel

    /// The row in force; null before the first run.
    const Levels* GetLevelData() const { return m_levelObj; }
    /// The table in force, for the upgrade levels.
    const LevelData* TableInForce() const override { return levelDataObj.get(); }

    /// The stored level index ("CurrentLevel", default 0).
    static int GetCurrentLevel();
    /// Stores the level index plus one; no upper bound. Takes effect at the next load.
    static void IncreaseLevel();

    /// Chooses the row for the stored level and applies it; run once by the first run.
    void AssignLevel();
    /// Copies the row into the match core, creates the sides, sets theme and displays.
    void AssignData();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task StartSequence();
    const Levels* m_levelObj = nullptr;
};

}  // namespace tp
