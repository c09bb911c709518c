/*
 * Update waits for exactly two registered players and queues BeginMatch once; BeginMatch checks
 * the state again when it fires, leaving a match already started alone.
 */
#include "content/DevMatchStarter.h"

#include "core/GameManager.h"

namespace tp {

void DevMatchStarter::Awake() {
    RegisterMethod("BeginMatch", [] {
        GameManager* gm = GameManager::_instance;
        if (gm && gm->gameState == GameState::WAITING_FOR_PLAYERS) gm->StartGame();
    });
}

void DevMatchStarter::Update() {
    if (scheduled_) return;
    GameManager* gm = GameManager::_instance;
    if (!gm || gm->players.size() != 2) return;
    scheduled_ = true;
    Invoke("BeginMatch", delay);
}

}  // namespace tp
