#pragma once
// The match's coins: what merges (and later wins) earn during one match, shown as a
// floating "+N" where they are earned.
//
// One per scene, reached through `Instance` (set when created if none is live,
// cleared when removed). Authored fields are filled by the scene builder. This is
// the part the troops need; the coin balance, the end-of-match payments and the
// displays belong with the end screen.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tp {

class ScoreManager : public Component {
public:
    static inline thread_local ScoreManager* Instance = nullptr;

    Template pointsUpTemplate;  ///< authored floating text; removes itself
    Vec3 pointsUpOffset;        ///< authored
    int CoinsSS = 0;  ///< authored: per Small upgrade level, for a merge into a Medium
    int CoinsMM = 0;  ///< authored: per Medium upgrade level, for a merge into a Large
    int CoinsLL = 0;  ///< authored: per Large upgrade level, for a giant merge
    int CurrentLevelScore = 0;  ///< coins earned in this match

    /// Shows "+score" at `position` (plus the offset) and adds it to this match's coins.
    /// The displays are not refreshed here.
    void CreatePointsUp(Vec3 position, int score);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tp
