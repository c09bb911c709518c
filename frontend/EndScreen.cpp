#include "frontend/EndScreen.h"

#include "match/GameManager.h"
#include "core/GameState.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tp {

void EndScreen::OnEnable() {
    token_ = GameManager::OnGameStateChanged.Subscribe([this](GameState s) { OnGameStateChanged(s); });
}

void EndScreen::OnDisable() { GameManager::OnGameStateChanged.Unsubscribe(token_); }

void EndScreen::OnGameStateChanged(GameState state) {
    // A second hit on a fallen side announces the end again; a second bounce and
    // shake would start from the moving headline and leave it off its place.
    if (state != GameState::GAME_OVER || cardShown_) return;
    cardShown_ = true;
    ShowNotification(GameManager::WinnerId() == 1 ? 0 : 1);
}

void EndScreen::ShowNotification(int cardID) {
    GameObject* card = gameEndCard[size_t(cardID)];
    card->SetActive(true);
    Tweens::Scale(card->transform(), endCardScale, 0.6f)
        .SetEase(Ease::OutBounce)
        .OnComplete([self = Ref<EndScreen>(this), cardID] {
            if (self) self->PopUpText(cardID);
        });
}

void EndScreen::PopUpText(int cardID) {
    Image* headline = gameText[size_t(cardID)];
    headline->gameObject()->SetActive(true);
    Transform* t = headline->transform();
    Tweens::Scale(t, textSize[size_t(cardID)], 0.2f).SetEase(Ease::Linear).OnComplete([t] {
        Tweens::ShakePosition(t, 1.0f, 1.0f, 2, 45, false, true);
    });
}

}  // namespace tp
