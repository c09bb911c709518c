/*
 * Runs a lane from setup through deployment to its highlights. The owning side sets the player and
 * start position or retires the lane, then EnableLane turns on the collider and schedules the
 * pairing with the facing lane. Deployments pass through Tap, which waits on CanDeploy, hands the
 * request to the side and stamps the time in GameManager that spaces out later bot taps.
 */
#include "battlefield/Lane.h"

#include <algorithm>

#include "battlefield/Border.h"
#include "battlefield/CubeToLane.h"
#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"

namespace tp {

void Lane::Awake() {
    if (border) border->lane = this;
    RegisterMethod("AssignOppositeLanes", [this] { AssignOppositeLanes(); });
}

void Lane::Start() { StartCoroutine(FirstRun()); }

Task Lane::FirstRun() {
    myIndex = transform()->GetSiblingIndex();
    if (player && player->IsLocalPlayer) {
        if (GameObject* group = GameObject::Find("CubeLane_" + std::to_string(myIndex)))
            if (auto* pieces = group->GetComponent<CubeToLane>()) pieces->lane = this;
    }
    co_await NextFrame{};
}

// A local lane ignores its border; a lane of the other side that has no border is open at all
// times.
bool Lane::CanDeploy() const {
    if (player && player->IsLocalPlayer) return true;
    return border ? border->canDeploy : true;
}

void Lane::ModelCollidedWithLane(TroopType tt) {
    if (!CanDeploy()) return;
    StartCoroutine(Tap(tt, 0, false));
    if (GameManager* gm = GameManager::_instance)
        if (gm->hand) gm->hand->gameObject()->SetActive(false);
}

Task Lane::Tap(TroopType tt, int myAILevel, bool isCriticalAI) {
    Log::Debug("tap request...");
    GameManager* gm = GameManager::_instance;
    // A bot tap at 12.3 s after a stamp of 12.0 s sees 0.3 and keeps polling until at least 13.0
    // s; a local tap skips the loop.
    if (player && !player->IsLocalPlayer && gm) {
        // Real time, so the spacing holds while game time is frozen.
        while (Time::realtimeSinceStartup() - gm->lastAIDeploymentTime < 1.0f) co_await Wait{0.1f};
    }
    if (GameManager::GameState() == tp::GameState::GAME_OVER) co_return;
    // Once past the state test a waiting tap deploys whenever its zone clears,
    // even if the match has ended meanwhile.
    for (;;) {
        if (CanDeploy()) {
            if (player) player->CreateTroopRequest(laneId, this, tt, myAILevel, isCriticalAI);
            co_await NextFrame{};
            // Stamped for either side, a frame after the request; the instance is read again
            // because the manager may have gone during that frame.
            if (GameManager* now = GameManager::_instance) now->lastAIDeploymentTime = Time::realtimeSinceStartup();
            co_return;
        }
        co_await EndOfFrame{};
    }
}

void Lane::DecideStartPos(const std::string& size) {
    mySize = size;
    // Any size other than S or M takes the L anchor; with a null anchor the earlier startPos
    // stays.
    GameObject* anchor = size == "S" ? startPos_S : size == "M" ? startPos_M : startPos_L;
    if (anchor) startPos = anchor->transform()->position();
    if (player && !player->IsLocalPlayer && border) {
        Transform* bt = border->transform();
        Vec3 p = bt->position();
        bt->setPosition({p.x, startPos.y, p.z});
    }
}

void Lane::DisableMe() {
    // Read again here because a lane can be retired before FirstRun has stored its index.
    myIndex = transform()->GetSiblingIndex();
    GameObject* group = GameObject::Find("CubeLane_" + std::to_string(myIndex));
    if (group) {
        if (auto* pieces = group->GetComponent<CubeToLane>()) pieces->DisableAllConnections();
    } else {
        Log::Error("Lane: no platform group CubeLane_" + std::to_string(myIndex));
    }
    gameObject()->SetActive(false);
}

void Lane::EnableLane() {
    if (_collider2D) _collider2D->setEnabled(true);
    Invoke("AssignOppositeLanes", 0.3f);
}

void Lane::AssignOppositeLanes() {
    if (!player) return;
    const auto& mine = player->allLanes;
    auto it = std::find(mine.begin(), mine.end(), this);
    if (it == mine.end()) return;
    const size_t index = size_t(it - mine.begin());
    // Ids are 0 and 1, so the subtraction names the other side. Positions are compared in the
    // lists left after retirement, which is why pairing has to follow both sides' start sequences.
    tp::Player* other = GameManager::GetPlayerById(1 - player->Id());
    if (!other || index >= other->allLanes.size()) {
        Log::Error("Lane: no opposite lane at index " + std::to_string(index));
        return;
    }
    myOppositeLane = other->allLanes[index];
}

namespace {
Tween FadeTo(SpriteRenderer* sr, float alpha, float duration) {
    return Tweens::To([sr] { return sr->color.a; }, [sr](float a) { sr->color.a = a; }, alpha, duration)
        .SetTarget(static_cast<Component*>(sr));
}
}  // namespace

void Lane::HighlightLane() {
    SpriteRenderer* sr = laneHighlightSR;
    if (!sr) return;
    FadeTo(sr, 1, 0.1f).OnComplete([sr] { FadeTo(sr, 0, 0.1f); });
}

void Lane::ShowWarning() {
    if (player && player == GameManager::RemotePlayer()) return;
    if (!warningHighlight) return;
    warningTween = FadeTo(warningHighlight, 1, 0.2f).OnComplete([this] { DisableWarning(); });
}

void Lane::DisableWarning() {
    // Killed first, so that no later tween step writes its alpha over the reset.
    warningTween.Kill();
    if (warningHighlight) warningHighlight->color = Color(1, 1, 1, 0);
}

}  // namespace tp
