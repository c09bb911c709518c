#include "frontend/ScoreManager.h"

#include "platform/settings/PlayerPrefs.h"

namespace tp {

int ScoreManager::CurrentScore() { return PlayerPrefs::GetInt("CurrentScore", 0); }
void ScoreManager::SetCurrentScore(int coins) { PlayerPrefs::SetInt("CurrentScore", coins); }

void ScoreManager::CreatePointsUp(Vec3, int score) { CurrentLevelScore += score; }
void ScoreManager::WinGameUnitCount() {
    CurrentLevelScore += winningCoin;
    SetCurrentScore(CurrentScore() + CurrentLevelScore);
}
void ScoreManager::LooseGameScore() {
    CurrentLevelScore /= 2;
    SetCurrentScore(CurrentScore() + CurrentLevelScore);
}
void ScoreManager::GiveMEX3WinCoins() {
    SetCurrentScore(CurrentScore() + CurrentLevelScore);
    SetCurrentScore(CurrentScore() + CurrentLevelScore);
    CurrentLevelScore *= 3;
}
void ScoreManager::UpdateScore() {}
void ScoreManager::ShowLevelScore() {}

void ScoreManager::Awake() {
    if (!Instance) Instance = this;
    UpdateScore();
}
void ScoreManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace tp
