/*
 * Coins earned during a match collect in memory and reach the stored balance only when a win or a
 * loss is settled. Merges, arriving through the coin port, and surviving troops both go through
 * CreatePointsUp, which shows an amount and adds it to the match total. Paying does not clear that
 * total, so settling twice would pay twice, and the triple reward relies on it still being there.
 */
#include "frontend/ScoreManager.h"

#include <string>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "core/BySize.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "core/Saturating.h"
#include "core/UpgradeLevels.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Text.h"
#include "troops/Troop.h"

namespace tp {

int ScoreManager::CurrentScore() { return GameSettings::CurrentScore(); }
void ScoreManager::SetCurrentScore(int coins) { GameSettings::SetCurrentScore(coins); }

void ScoreManager::Awake() {
    // A second manager created while one is live takes neither the instance nor the port, but
    // still fills its own displays.
    if (!Instance) {
        Instance = this;
        FillPort<CoinPort>(this);
    }
    UpdateScore();
}

void ScoreManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    EmptyPort<CoinPort>(this);
}

void ScoreManager::PayMerge(TroopType result, Vec3 pos) {
    if (result == TroopType::Small) return;  // no merge makes a Small troop
    // Paid by the size of the two troops that merged, at that size's upgrade level.
    const TroopType merged = TroopType(int(result) - 1);
    // Relies on the sizes being consecutive in TroopType: with CoinsSS at 5 and Small at level 3,
    // a merge into Medium pays 15.
    const BySize<int> coins{CoinsSS, CoinsMM, CoinsLL};
    CreatePointsUp(pos, Saturating::Mul(coins[merged], UpgradeLevels::ForSize(merged)));
}

void ScoreManager::UpdateScore() {
    ShowLevelScore();
    const std::string balance = std::to_string(CurrentScore());
    for (auto* t : AllScoreText)
        if (t) t->text = balance;
}

void ScoreManager::ShowLevelScore() {
    const std::string shown = "+" + std::to_string(CurrentLevelScore);
    for (auto* t : CurrenLevelScoreText)
        if (t) t->text = shown;
}

void ScoreManager::CreatePointsUp(Vec3 position, int score) {
    if (pointsUpTemplate.valid())
        if (GameObject* go = scene()->Instantiate(pointsUpTemplate, position + pointsUpOffset, Vec3{}))
            if (auto* label = go->GetComponentInChildren<Text>(true)) label->text = "+" + std::to_string(score);
    // Counted even when no template or label exists, so earnings never depend on the floating
    // text.
    CurrentLevelScore = Saturating::Add(CurrentLevelScore, score);
}

void ScoreManager::WinGameUnitCount() {
    // The lane grid's lane list is the local side's own list, so the side is asked.
    if (GameManager::_instance) {
        auto& sides = GameManager::_instance->playerDict;
        if (auto it = sides.find(1); it != sides.end() && it->second)
            for (auto* lane : it->second->allLanes)
                for (auto* troop : lane->allAddedTroops)
                    CreatePointsUp(troop->transform()->position(), unitCoinCount);
    }
    // Added without a floating text, and before the payment below: 40 from merges, three troops at
    // 10 and a bonus of 100 pay 170.
    CurrentLevelScore = Saturating::Add(CurrentLevelScore, winningCoin);
    ShowLevelScore();
    SetCurrentScore(Saturating::Add(CurrentScore(), CurrentLevelScore));
}

void ScoreManager::LooseGameScore() {
    // Halved before paying, so 7 coins pay 3.
    CurrentLevelScore /= 2;
    ShowLevelScore();
    SetCurrentScore(Saturating::Add(CurrentScore(), CurrentLevelScore));
}

void ScoreManager::GiveMEX3WinCoins() {
    SetCurrentScore(Saturating::Add(CurrentScore(), CurrentLevelScore));
    SetCurrentScore(Saturating::Add(CurrentScore(), CurrentLevelScore));
    // Tripled only after both payments, which need the single amount: 170 already paid plus twice
    // 170 makes the 510 shown.
    CurrentLevelScore = Saturating::Mul(CurrentLevelScore, 3);
    ShowLevelScore();
}

}  // namespace tp
