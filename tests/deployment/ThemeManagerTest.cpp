// The level themes in the real scene: the threshold table, the scenery slot for the
// level's lanes, the variant scenery of the "Better_Visual" cohort, the fade colours.
#include <gtest/gtest.h>

#include "match/LevelManager_Game.h"
#include "deployment/ThemeManager.h"
#include "frontend/FadeManager.h"
#include "platform/render/MeshRenderer.h"
#include "tests/fixtures/MatchWorld.h"

namespace tp {
namespace {

using test::MatchWorld;

// Loads a match scene around a single level row, so a test controls which lane size the themes
// see. Rows and cohort are set before Load, since the scene must already find them while it
// starts, and the two frames afterwards let it settle before anything is checked.
struct ThemeWorld : MatchWorld {
    /// One level row with `l` large lanes (else one medium lane), in `cohort`.
    ThemeWorld(int l, const std::string& cohort = "") {
        SetRows({test::Row(999, 0, l ? 0 : 1, l)});
        sdk().script().cohort = cohort;
        Load(3);
        Frames(2);
    }
    ThemeManager& tm() { return *ThemeManager::Instance; }
    const themedata& Current() { return tm().LevelObjects.at(size_t(tm().currentThemeIndex)); }
    // Counts active standard scenery over both slots of each theme, normal and large, so a result
    // of 1 also rules out a leftover from another theme. The null check matters because a slot is
    // empty when variant scenery replaces it.
    int ActiveStandard() {
        int n = 0;
        for (const themedata& t : tm().LevelObjects)
            for (const GameObject* go : {t.ObjectRef, t.ObjectRef_L}) n += go && go->activeSelf();
        return n;
    }
};

TEST(ThemeManager, TheLastThresholdReachedGivesTheThemeOfALevelAndFiveAhead) {
    ThemeWorld w(0);
    ThemeManager& tm = w.tm();
    // Replaces the loaded thresholds, so SetTheme has to run again for each level below.
    tm.themeSettings = {{"", 0, 0}, {"", 5, 1}, {"", 12, 2}};
    struct Case {
        int level, current, next;
    };
    // Level 7 has reached threshold 5 but not 12, giving theme 1; five levels ahead is 12, which
    // just reaches the last threshold and gives 2. Level 5 checks the other side: 10 falls short
    // of 12, so the next theme stays 1.
    for (const Case& c : {Case{4, 0, 1}, Case{7, 1, 2}, Case{30, 2, 2}, Case{0, 0, 1}, Case{5, 1, 1}}) {
        GameSettings::SetCurrentLevel(c.level);
        tm.SetTheme();
        EXPECT_EQ(tm.currentThemeIndex, c.current) << "level " << c.level;
        EXPECT_EQ(tm.NextThemeIndex, c.next) << "level " << c.level;
    }
    // With the test switch on, the temporary index wins over the table: level 0 would otherwise
    // give theme 0.
    tm.testTheme = true;
    tm.currentThemeIndexTemp = 3;
    EXPECT_EQ(tm.GiveMeCurrentTheme(0), 3);
}

TEST(ThemeManager, TheLanesChooseTheSceneryAndTheThemeColoursGroundAndBothFades) {
    for (int large : {0, 1}) {
        ThemeWorld w(large);
        const themedata& t = w.Current();
        const GameObject* shown = large ? t.ObjectRef_L : t.ObjectRef;
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_EQ(w.ActiveStandard(), 1) << "only the current theme's scenery";
        EXPECT_EQ(w.tm().GroundMR->sharedMaterial(), t.themeGroundColorMat);
        const Color c = t.themeFadeInOutColor;
        for (const auto* list : {&FadeManager::Instance->FadeInSettings, &FadeManager::Instance->FadeOutSettings}) {
            // Both lists hold the same pair, from the theme colour at zero alpha to the full
            // colour.
            EXPECT_EQ(list->at(0).StartColor, (Color{c.r, c.g, c.b, 0}));
            EXPECT_EQ(list->at(0).EndColor, c);
        }
    }
}

TEST(ThemeManager, TheVariantCohortGetsOneVariantInstanceWhereTheStandardSceneryStands) {
    for (int large : {0, 1}) {
        ThemeWorld w(large, "Better_Visual");
        EXPECT_EQ(w.ActiveStandard(), 0) << "the standard scenery stays off";
        GameObject* v = w.tm().variantInstance();
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->activeInHierarchy());
        const themedata& t = w.Current();
        EXPECT_EQ(v->transform()->parent(), w.tm().places);
        EXPECT_EQ(v->transform()->localPosition(), (Vec3{0, 0, 0}));
        EXPECT_EQ(v->transform()->localScale(), (Vec3{1, 1, 1}));
        EXPECT_FALSE(large ? t.ObjectRef_L : t.ObjectRef) << "the standard scenery it replaces is not made";
        // A fresh instance of the standard scenery serves as the comparison, because the theme's
        // own slot is empty here.
        GameObject* standard = Scene::Current()->Instantiate(large ? t.standard_ObjectRef_L : t.standard_ObjectRef);
        EXPECT_EQ(v->name(), (large ? t.About + "_L_BV" : t.About + "_BV") + "(Clone)");
        // Its props wear the variant's materials, the standard scenery keeps its own.
        int variantMats = 0, standardMats = 0;
        for (MeshRenderer* r : v->GetComponentsInChildren<MeshRenderer>())
            for (const MaterialPtr& m : r->sharedMaterials()) variantMats += m->name.ends_with("_BV");
        for (MeshRenderer* r : standard->GetComponentsInChildren<MeshRenderer>(true))
            for (const MaterialPtr& m : r->sharedMaterials()) standardMats += m->name.ends_with("_BV");
        EXPECT_GT(variantMats, 5);
        EXPECT_EQ(standardMats, 0);
    }
}

}  // namespace
}  // namespace tp
