#pragma once
// Level themes: each level plays in a place (its scenery, ground, loading-fade
// colour and picture). The theme of a level comes from a threshold table; the
// current theme's scenery is switched on (or, for the "Better_Visual" cohort, an
// instance of its richer variant in the same spot), the ground takes its material
// and both screen fades take its colour.
//
// One per scene, reached through `Instance` (the first created keeps it, cleared
// when removed). SetTheme runs once per match, when the level manager has chosen
// the row; the theme then holds until the scene is reloaded.
#include <memory>
#include <string>
#include <vector>

#include "match/MatchPorts.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace tp {

class MeshRenderer;
class Picture;

/// A row of the threshold table: from level number `maxLevel` on, theme `themeIndex`.
struct ThemeSelectionClass {
    std::string About;  ///< free text, not read
    int maxLevel = 0;
    int themeIndex = 0;
};

/// One theme.
struct themedata {
    std::string About;                     ///< free text, not read
    GameObject* ObjectRef = nullptr;       ///< scenery for levels without large lanes (made when first shown)
    GameObject* ObjectRef_L = nullptr;     ///< scenery for levels with large lanes (made when first shown)
    Template standard_ObjectRef;           ///< makes ObjectRef
    Template standard_ObjectRef_L;         ///< makes ObjectRef_L
    Template betterVisual_ObjectRef;       ///< the variant replacing ObjectRef
    Template betterVisual_ObjectRef_L;     ///< the variant replacing ObjectRef_L
    std::shared_ptr<Picture> themeImage;   ///< shown on the home screen's level bar
    Color themeFadeInOutColor;
    MaterialPtr themeGroundColorMat;
};

class ThemeManager : public Component, public ThemePort {
public:
    static inline thread_local ThemeManager* Instance = nullptr;

    MeshRenderer* GroundMR = nullptr;                ///< authored: the ground
    Transform* places = nullptr;                     ///< authored: where each theme's scenery stands
    std::vector<ThemeSelectionClass> themeSettings;  ///< authored, ascending maxLevel, at least one row
    bool testTheme = false;                          ///< authored: force currentThemeIndexTemp
    int currentThemeIndexTemp = 0;
    int currentThemeIndex = 0;
    int NextThemeIndex = 0;
    std::vector<themedata> LevelObjects;             ///< authored

    /// Applies the current level's theme (level number from the settings).
    void SetTheme() override;
    /// The theme index for a level number: the last row whose threshold is reached.
    int GiveMeCurrentTheme(int currentLevelIndex) const;

    /// The variant scenery placed by SetTheme for the "Better_Visual" cohort (null otherwise).
    GameObject* variantInstance() const { return variant_; }

    void Awake() override;
    void OnDestroy() override;

private:
    /// Makes `scenery` where the places stand; null when there is none.
    GameObject* Place(const Template& scenery);

    GameObject* variant_ = nullptr;
};

}  // namespace tp
