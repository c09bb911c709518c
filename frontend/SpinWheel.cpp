/*
 * Shows or hides the wheel object and switches its Animator, which moves the marker, on and off.
 */
#include "frontend/SpinWheel.h"

#include "match/GameManager.h"
#include "platform/render/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace tp {

void SpinWheel::Spin() {
    if (GameManager::GameState() == GameState::GAME_OVER) return;
    gameObject()->SetActive(true);
    if (auto* a = GetComponent<Animator>()) a->setEnabled(true);
}

void SpinWheel::Stop() {
    if (auto* a = GetComponent<Animator>()) a->setEnabled(false);
}

// Measures the marker, then stops it. A marker at x 50 on a wheel 200 wide gives 0.25; with no
// child, no RectTransform or zero width the result is 0.
float SpinWheel::Freeze() {
    float x = 0, width = 0;
    const auto& kids = transform()->children();
    if (!kids.empty())
        if (auto* marker = kids.front()->gameObject()->GetComponent<RectTransform>()) x = marker->anchoredPosition().x;
    if (auto* rt = GetComponent<RectTransform>()) width = rt->rect().width;
    Stop();
    return width != 0 ? x / width : 0;
}

void SpinWheel::Hide() { gameObject()->SetActive(false); }

bool SpinWheel::IsOn() const { return gameObject()->activeSelf(); }

}  // namespace tp
