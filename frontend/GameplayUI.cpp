#include "frontend/GameplayUI.h"

#include "platform/settings/PlayerPrefs.h"

namespace tp {

int GameplayUI::isHapticOn() { return PlayerPrefs::GetInt("isHapticOn", 1); }
void GameplayUI::setIsHapticOn(int value) { PlayerPrefs::SetInt("isHapticOn", value); }
std::string GameplayUI::CurrentPlayerName() { return PlayerPrefs::GetString("CurrentPlayerName", "玩家"); }
void GameplayUI::setCurrentPlayerName(const std::string& name) { PlayerPrefs::SetString("CurrentPlayerName", name); }

void GameplayUI::OnPlayButtonClicked() {}
void GameplayUI::AutoPlay() {}
void GameplayUI::MatchingOff() {}
void GameplayUI::GameManager_OnGameStateChanged(GameState state) { CurrentGameState = state; }
void GameplayUI::OnShopButtonClicked() {}
void GameplayUI::OnHomeButtonClicked() {}
void GameplayUI::invokeHomeButton() {}
void GameplayUI::OnSettingPressed() {}
void GameplayUI::PrivacyPolicy() {}
void GameplayUI::OnHapticPressed() { setIsHapticOn(isHapticOn() != 0 ? 0 : 1); }
void GameplayUI::OnGameStartHapticIcons() {}
void GameplayUI::OnIFPlayerchangeName(const std::string& name) { setCurrentPlayerName(name); }
void GameplayUI::ShowNotification(const std::string&) {}
void GameplayUI::HideNotification() {}
void GameplayUI::CloseSmallFirstMergedPopUp() {}
void GameplayUI::CloseSmallToLargeMergedPopUp() {}
void GameplayUI::CloseMediumFirstMergedPopUp() {}
void GameplayUI::StartSpinWheel() {}
float GameplayUI::OffSpinWheel() { return 0; }
void GameplayUI::DisableSpinWheel() {}
void GameplayUI::StopSpinWheel() {}
bool GameplayUI::IsSpinWheelOn() const { return false; }
void GameplayUI::TurnOn_GamePlayScreen() {}
void GameplayUI::TurnOff_GamePlayScreen() {}
void GameplayUI::UpdateTheGamePlayUI(int) {}
GameplayUI::PicturePtr GameplayUI::GetTroopIcon(TroopType troopType) const {
    size_t i = size_t(troopType);
    return i < troopIcons.size() ? troopIcons[i] : nullptr;
}
void GameplayUI::OnGameOver() {}
void GameplayUI::DisableUI() {}

int GameplayUI::GetCurrentLevel_S() { return 1; }
int GameplayUI::GetCurrentLevel_M() { return 1; }
int GameplayUI::GetCurrentLevel_L() { return 1; }
void GameplayUI::UpdateUpgradeTexts() {}
void GameplayUI::RefreshUpgradeData() {}
void GameplayUI::ApplyTwoButtonUpgradeLayout() {}

void GameplayUI::PlayAgainClicked() {}
void GameplayUI::X3PlayAgainClcicked() {}
void GameplayUI::X3NextRewardGot(bool) {}
void GameplayUI::ActivateX3Nothans() {}
void GameplayUI::ShowRewardProgressScreen() {}
void GameplayUI::OnRewardOKClicked() {}
void GameplayUI::Restart() {}
void GameplayUI::RestartCallback() {}

Task GameplayUI::StartSequence() { co_return; }
Task GameplayUI::IEOnPlayButtonClicked() { co_return; }
Task GameplayUI::HomeCountDownAnimation() { co_return; }
Task GameplayUI::StartCountdown() { co_return; }
Task GameplayUI::IEMatchingOff() { co_return; }
Task GameplayUI::AutoPlaySequence() { co_return; }
Task GameplayUI::GameOverDelayed() { co_return; }
Task GameplayUI::IEPlayAgainClicked() { co_return; }
Task GameplayUI::IEPlayAgainX3Clicked() { co_return; }
Task GameplayUI::PlayCoinAnimation() { co_return; }
Task GameplayUI::PlayAgainSteps() { co_return; }

void GameplayUI::Awake() { _instance = this; }
void GameplayUI::OnEnable() {}
void GameplayUI::Start() {}
void GameplayUI::OnDisable() {}
void GameplayUI::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace tp
