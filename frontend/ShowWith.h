#pragma once
// Shows another object for as long as this one is active, and hides others meanwhile:
// a screen's 3D figures, which stand in the world and not under the screen's canvas,
// and the world's labels, which would float over them.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace tp {

class ShowWith : public Component {
public:
    GameObject* target = nullptr;        ///< authored, may be null; lives as long as this object
    std::vector<GameObject*> hidden;     ///< authored; each shown again if it was shown

    void OnEnable() override {
        if (target) target->SetActive(true);
        wasShown_.assign(hidden.size(), false);
        for (size_t i = 0; i < hidden.size(); ++i)
            if (hidden[i]) {
                wasShown_[i] = hidden[i]->activeSelf();
                hidden[i]->SetActive(false);
            }
    }
    void OnDisable() override {
        if (scene()->clearing()) return;
        if (target) target->SetActive(false);
        for (size_t i = 0; i < hidden.size() && i < wasShown_.size(); ++i)
            if (hidden[i] && wasShown_[i]) hidden[i]->SetActive(true);
    }

private:
    std::vector<bool> wasShown_;
};

}  // namespace tp
