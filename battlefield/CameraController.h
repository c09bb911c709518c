#pragma once
// The main camera's moves between the menu view and the match view. The moves are
// authored clips on the camera's animator; this only picks which one plays and
// when: "Camera_M" or "Camera_L" (wide lanes) when the front end starts the match,
// "Exit" one second of game time after every GAME_OVER announcement.
//
// Sits on the camera's mount, above the object that carries the Camera, so that a
// shake of the camera itself is never undone by the clip holding the mount's pose.
// The animator is authored disabled: the mount keeps the menu view until the move.
#include "core/GameState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Event.h"

namespace tp {

class Animator;

class CameraController : public Component {
public:
    Transform* m_trans = nullptr;  ///< its own object's transform, taken at Start
    Animator* anim = nullptr;      ///< authored

    /// Enables the animator and fires "Camera_M" (the level row's lane_L is 0 or
    /// less, or there is no row) or "Camera_L".
    void StartCameraAnim();
    /// Waits one second, then fires "Exit".
    Task PlayReverse();

    /// The controller carrying the main camera (on it or on a parent), or null.
    static CameraController* OfMainCamera();

    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    EventToken stateToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace tp
