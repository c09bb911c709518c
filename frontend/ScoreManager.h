#pragma once
// Coins: the match's coins in memory (`CurrentLevelScore`), the balance in the
// settings store ("CurrentScore"), floating "+N" texts where coins are earned, and
// the coin displays.
//
// One per scene, reached through `Instance` (set when created if none is live,
// cleared when that one is removed). Authored fields are filled by the scene
// builder before Awake. The balance only grows here; the upgrade panel spends it.
#include <vector>

#include "match/MatchPorts.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tp {

class Text;

class ScoreManager : public Component, public CoinPort {
public:
    static inline thread_local ScoreManager* Instance = nullptr;

    // ---- authored ------------------------------------------------------------------
    Template pointsUpTemplate;  ///< removes itself; its first Text gets "+N"
    Vec3 pointsUpOffset;
    int CoinsSS = 0;        ///< per Small upgrade level, for a merge into Medium
    int CoinsMM = 0;        ///< per Medium upgrade level, for a merge into Large
    int CoinsLL = 0;        ///< per Large upgrade level, for a merge into Ultimate
    int winningCoin = 0;    ///< paid once for a win
    int unitCoinCount = 0;  ///< paid after a win per own troop still in a lane
    std::vector<Text*> AllScoreText;          ///< balance displays
    std::vector<Text*> CurrenLevelScoreText;  ///< match-coin displays ("+N")

    // ---- run time ------------------------------------------------------------------
    /// Coins of this match; the front end zeroes it when play is pressed.
    int CurrentLevelScore = 0;

    /// The coin balance in the settings store (default 0).
    static int CurrentScore();
    /// Stores the balance at once.
    static void SetCurrentScore(int coins);

    /// Floating "+score" at `position` + pointsUpOffset, and adds `score` to the match
    /// coins. The displays are not refreshed here.
    void CreatePointsUp(Vec3 position, int score);
    /// A local merge into `result` pays the coins of the merged size times its
    /// upgrade level, shown at `position`.
    void PayMerge(TroopType result, Vec3 position) override;
    /// After a win: +unitCoinCount per local troop still in a lane, +winningCoin, and
    /// the match coins go into the balance. Balance texts wait for the coin flight.
    void WinGameUnitCount();
    /// After a loss: the match coins are halved (toward zero) and paid.
    void LooseGameScore();
    /// After a rewarded triple (only once the win was paid): pays the match coins twice
    /// more and shows the tripled total.
    void GiveMEX3WinCoins();
    /// Refreshes every coin text from the match coins and the stored balance.
    void UpdateScore();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLevelScore();
};

}  // namespace tp
