/*
 * Keeps a short row of troop icons, each drawn at random from a pool, with the next troop to
 * deploy at the front. Start fills the row and UpdateQueue moves it on by one; both finish with
 * TakeFront and then SetImageAlpha, so the deploy id and the fades follow the new front. DrawOne
 * moves an icon from the pool to the strip, and Lay puts the whole row back on its spacing.
 */
#include "deployment/TroopsContainer.h"

#include "deployment/TroopUIElement.h"
#include "platform/runtime/Random.h"

namespace tp {

// The strip's length: the icon to deploy and the two after it (not the number of sizes).
constexpr int kIconsShown = 3;

void TroopsContainer::Start() {
    playerIcons.clear();
    for (int i = 0; i < kIconsShown; ++i) DrawOne();
    TakeFront();
    SetImageAlpha();
}

void TroopsContainer::UpdateQueue() {
    // The old front goes back to the pool before the draw, so if its kind comes up again this same
    // icon is free to be taken for the end of the row.
    if (!playerIcons.empty()) {
        TroopUIElement* front = playerIcons.front();
        if (pooledContainer) front->transform()->SetParent(pooledContainer->transform());
        front->PoolDestroy();
        playerIcons.erase(playerIcons.begin());
    }
    DrawOne();
    TakeFront();
    SetImageAlpha();
}

void TroopsContainer::SetImageAlpha() {
    for (size_t i = 0; i < playerIcons.size(); ++i) {
        if (i == 0) playerIcons[i]->IncreaseAlpha();
        else playerIcons[i]->DecreaseAlpha();
    }
}

// A kind whose pooled icons are all in use leaves the row one shorter, but Lay still runs and
// closes the gap left by a removed front.
void TroopsContainer::DrawOne() {
    const int r = Random::Range(0, int(playerIconsReference.size()));
    if (!pooledContainer || playerIconsReference.empty()) return;
    const std::string& kind = playerIconsReference[size_t(r)];
    for (Transform* child : pooledContainer->transform()->children()) {
        auto* icon = child->gameObject()->GetComponent<TroopUIElement>();
        if (!icon || icon->IsAlive() || child->gameObject()->name() != kind) continue;
        icon->transform()->SetParent(transform());
        playerIcons.push_back(icon);
        // The icon is already in the list, so size minus one is its own place: a third icon at
        // spacing 120 stands 240 along x.
        const Vec3 at = transform()->position() + Vec3{spacing * float(playerIcons.size() - 1), 0, 0};
        icon->PoolInstantiate(at, {});
        // One icon per draw; leaving here also ends the walk over a child list that SetParent has
        // just changed.
        break;
    }
    Lay();
}

void TroopsContainer::Lay() {
    const Vec3 origin = transform()->position();
    for (size_t i = 0; i < playerIcons.size(); ++i) {
        const Vec3 at = origin + Vec3{spacing * float(i), 0, 0};
        playerIcons[i]->ResetPosition(at.x, at.y, at.z);
    }
}

void TroopsContainer::TakeFront() {
    if (!playerIcons.empty()) deployTroopID = playerIcons.front()->TroopID();
}

}  // namespace tp
