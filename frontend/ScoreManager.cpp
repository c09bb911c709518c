#include "frontend/ScoreManager.h"

#include <string>

#include "platform/runtime/Scene.h"

namespace tp {

void ScoreManager::Awake() {
    if (!Instance) Instance = this;
}

void ScoreManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::CreatePointsUp(Vec3 position, int score) {
    if (pointsUpTemplate.valid()) {
        GameObject* text = scene()->Instantiate(pointsUpTemplate, position + pointsUpOffset, {0, 0, 0});
        // Until the UI toolkit's texts exist the object carries the text as its name.
        text->setName("+" + std::to_string(score));
    }
    CurrentLevelScore += score;
}

}  // namespace tp
