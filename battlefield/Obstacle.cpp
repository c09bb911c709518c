/*
 * Contact callbacks and a coroutine work together through strength: the callbacks set it from the
 * troops on the touching troop's lane pair, and Wear subtracts it from the durability frame by
 * frame until Break runs.
 */
#include "battlefield/Obstacle.h"

#include "battlefield/Lane.h"
#include "platform/physics/Collision2D.h"
#include "platform/runtime/Time.h"
#include "troops/Troop.h"

namespace tp {

float Obstacle::PushOf(const Lane* lane) {
    float sum = 0;
    auto add = [&sum](const Lane* l) {
        if (!l) return;
        for (size_t i = 0; i < l->allAddedTroops.size(); ++i) {
            const Troop* t = l->allAddedTroops[i];
            if (t && (t->lastAnimTrigger != "Run" || i == 0)) sum += t->obstaclePushStrength;
        }
    };
    add(lane);
    if (lane) add(lane->myOppositeLane);
    return sum;
}

void Obstacle::Start() { StartCoroutine(Wear()); }

void Obstacle::OnCollisionStay2D(const Collision2D& c) {
    if (++currentFrame % kEvaluateEvery != 0) return;
    Troop* troop = c.gameObject ? c.gameObject->GetComponentInParent<Troop>() : nullptr;
    // Only troops lean on an obstacle; anything else touching it changes nothing.
    if (!troop) return;
    troopCollided = troop;
    strength = PushOf(troop->myLane);
}

Task Obstacle::Wear() {
    durability_ = PanelStrength;
    wearing_ = true;
    while (true) {
        // Scaling by the frame time makes the wear independent of frame rate: a push of 0.05 uses
        // up a durability of 0.1 in about two seconds.
        if (strength > 0) durability_ -= strength * Time::deltaTime();
        if (durability_ <= 0) break;
        co_await EndOfFrame{};
    }
    Break();
}

void Obstacle::Break() {
    broken_ = true;
    if (myFX) {
        myFX->SetActive(true);
        // The effect leaves its parent before the obstacle is switched off, or it would be hidden
        // along with it.
        myFX->transform()->SetParent(nullptr, true);
    }
    gameObject()->SetActive(false);
}

}  // namespace tp
