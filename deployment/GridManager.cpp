/*
 * Turns the position of a dragged model into a lane. Setup picks the platform set and builds one
 * drop point per platform; while the mouse button is held, Update finds the point nearest to the
 * target, highlights its platform and writes the matching lane to currentmmm. Platforms, drop
 * points and lanes are linked only by index, so their order must agree.
 */
#include "deployment/GridManager.h"

#include <algorithm>

#include "deployment/ModelMaterialMapping.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace tp {

void GridManager::Awake() {
    if (Instance) return;
    Instance = this;
    FillPort<LaneGridPort>(this);
}

void GridManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    EmptyPort<LaneGridPort>(this);
}

const std::vector<Lane*>& GridManager::lanes() const {
    static const std::vector<Lane*> kNone;
    return currentLevelLans ? *currentLevelLans : kNone;
}

void GridManager::Setup(int lane) {
    // Any count other than 1 or 2 gets the three-lane set.
    currentPlatforms = lane == 1 ? PlayerPlatforms1 : lane == 2 ? PlayerPlatforms2 : PlayerPlatforms3;
    for (const PlatformClass& p : currentPlatforms) {
        // A platform without an object still gets a point, at x 0, so later indices stay aligned.
        const float x = p.PlatformObject ? p.PlatformObject->transform()->position().x : 0.0f;
        platformPositions.push_back({x, kDropY, kDropZ});
    }
}

int GridManager::GetClosestObject(const std::vector<Vec3>& Grids, Vec3 current) const {
    // Starting at the limit makes it the cut-off: with 8, squared distances of 9 and 5 give index
    // 1, while a lone 8 gives -1.
    float best = MinimumDistance;
    int result = -1;
    for (size_t i = 0; i < Grids.size(); ++i) {
        const float s = (Grids[i] - current).sqrMagnitude();
        if (s < best) {
            best = s;
            result = int(i);
        }
    }
    return result;
}

void GridManager::ClearHighlights() {
    for (PlatformClass& p : currentPlatforms) {
        if (p.HeighlightSpriteObject) p.HeighlightSpriteObject->SetActive(false);
        if (p.PlatformAnimator) p.PlatformAnimator->SetBool("ScaleUp", false);
    }
}

void GridManager::SetTouchedLane(Lane* lane) {
    if (ModelMaterialMapping* m = currentmmm.get()) m->touchedLane = lane;
}

void GridManager::Update() {
    if (Time::timeScale() == 0) return;
    const bool up = Input::GetMouseButtonUp(0);
    if (Input::GetMouseButtonDown(0)) {
        isMouseDragging = true;
    } else if (!isMouseDragging) {
        if (up) isMouseDragging = false;
        return;
    }
    if (GameObject* target = getTarget.get()) {
        closePoint = GetClosestObject(platformPositions, target->transform()->position());
        // Clearing the whole set first leaves at most one platform highlighted when the target
        // moves between lanes.
        ClearHighlights();
        if (closePoint < 0) {
            SetTouchedLane(nullptr);
        } else {
            PlatformClass* p = size_t(closePoint) < currentPlatforms.size() ? &currentPlatforms[size_t(closePoint)] : nullptr;
            if (p && p->HeighlightSpriteObject) p->HeighlightSpriteObject->SetActive(true);
            if (p && p->PlatformAnimator) p->PlatformAnimator->SetBool("ScaleUp", true);
            const auto& lanes = this->lanes();
            SetTouchedLane(size_t(closePoint) < lanes.size() ? lanes[size_t(closePoint)] : nullptr);
        }
    } else {
        ClearHighlights();
        SetTouchedLane(nullptr);
    }
    // Dropped last, so the frame of the release still gets a full tracking pass.
    if (up) isMouseDragging = false;
}

void GridManager::ShowWinGamePlatformAnimation(bool isplayer, Lane* lane) {
    const auto& lanes = this->lanes();
    auto it = std::find(lanes.begin(), lanes.end(), lane);
    if (it == lanes.end()) return;
    // The index is taken before the delay, because the shared lane list may lose entries while the
    // coroutine waits.
    StartCoroutine(WinAnimation(int(it - lanes.begin()), isplayer));
}

Task GridManager::WinAnimation(int index, bool isplayer) {
    co_await Wait{GameWinEffectsDelay};
    if (size_t(index) >= currentPlatforms.size()) co_return;
    PlatformClass& p = currentPlatforms[size_t(index)];
    Animator* anim = isplayer ? p.PlatformAIAnimator : p.PlatformAnimator;
    if (anim) anim->SetTrigger("Win");
}

}  // namespace tp
