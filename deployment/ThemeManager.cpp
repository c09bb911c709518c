/*
 * Maps the level number to a theme through the threshold table, then applies that theme's ground,
 * fade colour and scenery. All authored scenery is switched off first, and then one place is made
 * from its template and shown. Which template is used depends on whether the level row has large
 * lanes and on the player's cohort.
 */
#include "deployment/ThemeManager.h"

#include "core/GameSettings.h"
#include "match/LevelManager_Game.h"
#include "deployment/DeploymentPorts.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"

namespace tp {

void ThemeManager::Awake() {
    if (Instance) return;
    Instance = this;
    FillPort<ThemePort>(this);
}

void ThemeManager::OnDestroy() {
    // A second manager never filled the port, so its removal must not clear the one in use.
    if (Instance != this) return;
    Instance = nullptr;
    EmptyPort<ThemePort>(this);
}

int ThemeManager::GiveMeCurrentTheme(int currentLevelIndex) const {
    if (testTheme) return currentThemeIndexTemp;
    size_t row = 0;
    // The scan keeps the last row reached, hence the ascending order: with thresholds 0, 5 and 10,
    // level 7 ends on the second row. A level below every threshold falls back to the first row.
    for (size_t i = 0; i < themeSettings.size(); ++i)
        if (themeSettings[i].maxLevel <= currentLevelIndex) row = i;
    return themeSettings.at(row).themeIndex;
}

void ThemeManager::SetTheme() {
    for (themedata& t : LevelObjects) {
        if (t.ObjectRef) t.ObjectRef->SetActive(false);
        if (t.ObjectRef_L) t.ObjectRef_L->SetActive(false);
    }
    const int level = GameSettings::CurrentLevel();
    currentThemeIndex = GiveMeCurrentTheme(level);
    // The theme five levels further on, found through the same table.
    NextThemeIndex = GiveMeCurrentTheme(level + 5);
    themedata& theme = LevelObjects.at(size_t(currentThemeIndex));
    if (GroundMR) GroundMR->setSharedMaterial(theme.themeGroundColorMat);

    Port<ScreenFadePort>().SetFadeColour(theme.themeFadeInOutColor);

    const Levels* row = LevelManager_Game::Instance ? LevelManager_Game::Instance->GetLevelData() : nullptr;
    const bool wide = row && row->lane_L > 0;
    if (PublisherSdk::Instance().PlayerCohort() != "Better_Visual") {
        // Only the scenery shown is made: a match shows one of the many places.
        GameObject*& standard = wide ? theme.ObjectRef_L : theme.ObjectRef;
        // `standard` refers to the theme's own field, so an instance made here is kept there and a
        // later call reuses it.
        if (!standard) standard = Place(wide ? theme.standard_ObjectRef_L : theme.standard_ObjectRef);
        if (standard) standard->SetActive(true);
        return;
    }
    variant_ = Place(wide ? theme.betterVisual_ObjectRef_L : theme.betterVisual_ObjectRef);
    if (variant_) variant_->SetActive(true);
}

GameObject* ThemeManager::Place(const Template& scenery) {
    if (!scenery.valid()) return nullptr;
    GameObject* go = scene()->Instantiate(scenery);
    Transform* t = go->transform();
    // Position, angles and scale are reset after parenting, so the scenery lines up with `places`
    // whatever its template holds.
    t->SetParent(places, false);
    t->setLocalPosition({0, 0, 0});
    t->setLocalEulerAngles({0, 0, 0});
    t->setLocalScale({1, 1, 1});
    return go;
}

}  // namespace tp
