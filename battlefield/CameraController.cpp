/*
 * Drives the camera animator from two directions: StartCameraAnim starts the move into the match
 * when called, and the game state event, subscribed from Start until OnDestroy, starts the move
 * back through a coroutine. With no animator neither move does anything.
 */
#include "battlefield/CameraController.h"

#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

namespace tp {

void CameraController::Start() {
    m_trans = transform();
    stateToken_ = GameManager::OnGameStateChanged.Subscribe([this](GameState s) { OnGameStateChanged(s); });
    subscribed_ = true;
}

void CameraController::OnDestroy() {
    // OnDestroy can come without Start having run, so the token counts only while subscribed_ is
    // true.
    if (subscribed_) GameManager::OnGameStateChanged.Unsubscribe(stateToken_);
    subscribed_ = false;
}

void CameraController::OnGameStateChanged(GameState state) {
    if (state == GameState::GAME_OVER) StartCoroutine(PlayReverse());
}

void CameraController::StartCameraAnim() {
    if (!anim) return;
    anim->setEnabled(true);
    const Levels* row = LevelManager_Game::Instance ? LevelManager_Game::Instance->GetLevelData() : nullptr;
    anim->SetTrigger(row && row->lane_L > 0 ? "Camera_L" : "Camera_M");
}

Task CameraController::PlayReverse() {
    co_await Wait{1.0f};
    if (anim) anim->SetTrigger("Exit");
}

CameraController* CameraController::OfMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponentInParent<CameraController>() : nullptr;
}

}  // namespace tp
