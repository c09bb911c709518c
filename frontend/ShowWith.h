#pragma once
// Shows another object for as long as this one is active, and hides others meanwhile:
// a screen's 3D figures, which stand in the world and not under the screen's canvas,
// and the world's labels, which would float over them.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Scene.h"

namespace tp {

class ShowWith : public Component {
public:
    GameObject* target = nullptr;        ///< authored, may be null; lives as long as this object
    /// Authored; each shown again if it was shown. Handles: one may go before this
    /// object does (the label of a queue slot that the first levels remove).
    std::vector<Ref<GameObject>> hidden;

    void OnEnable() override {
        if (target) target->SetActive(true);
        wasShown_.assign(hidden.size(), false);
        for (size_t i = 0; i < hidden.size(); ++i)
            if (GameObject* go = hidden[i].get()) {
                wasShown_[i] = go->activeSelf();
                go->SetActive(false);
            }
    }
    void OnDisable() override {
        if (scene()->clearing()) return;
        if (target) target->SetActive(false);
        for (size_t i = 0; i < hidden.size() && i < wasShown_.size(); ++i)
            if (GameObject* go = hidden[i].get(); go && wasShown_[i]) go->SetActive(true);
    }

private:
    std::vector<bool> wasShown_;
};

}  // namespace tp
