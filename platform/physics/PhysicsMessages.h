#pragma once
// How the physics layers hand contact and trigger news to behaviours.
//
// A message for a collider goes to every component of the collider's object and,
// when its rigid body sits on another object (a parent), to that object's components
// too. Disabled behaviours hear it as well, so that a behaviour can switch itself on
// in answer to a touch. Inactive objects hear nothing. An exit is not told to an
// object that is being removed, nor to anyone while the scene is being torn down.
#include <cstddef>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace tp::physics {

/// Whether `go` or one of its parents awaits removal, or its scene is clearing.
inline bool IsLeaving(const GameObject* go) {
    if (go->scene() && go->scene()->clearing()) return true;
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->destroyPending()) return true;
    return false;
}

/// Whether `go` may be told anything now (an exit needs it to stay, too).
inline bool CanHear(const GameObject* go, bool exiting) {
    return go->activeInHierarchy() && !(exiting && IsLeaving(go));
}

/// Calls `fn(Component&)` on every component of `go`, then of `bodyObject` if that is
/// another object, each only if it can hear. Components added by a callback wait for
/// the next message.
template <typename F>
void SendTo(GameObject* go, GameObject* bodyObject, bool exiting, F&& fn) {
    auto each = [&](GameObject* target) {
        if (!CanHear(target, exiting)) return;
        const auto& comps = target->components();
        const size_t n = comps.size();
        for (size_t i = 0; i < n && i < comps.size(); ++i) fn(*comps[i]);
    };
    each(go);
    if (bodyObject && bodyObject != go) each(bodyObject);
}

/// SendTo for a stay message (Component::kHears…): only the components that may still
/// want it are reached, in the same order.
template <typename F>
void SendStayTo(GameObject* go, GameObject* bodyObject, uint8_t message, F&& fn) {
    auto each = [&](GameObject* target) {
        if (!CanHear(target, false)) return;
        const std::vector<Component*>& hearers = target->stayHearers(message);
        const size_t n = hearers.size();
        for (size_t i = 0; i < n && i < hearers.size(); ++i) fn(*hearers[i]);
    };
    each(go);
    if (bodyObject && bodyObject != go) each(bodyObject);
}

}  // namespace tp::physics
