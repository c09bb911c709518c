// The visual-variant lookups and light.
#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "content/Look.h"
#include "tests/fixtures/QueueWorld.h"

namespace tp {
namespace {

TEST(BetterVisual, MaterialsMatchByNameWithoutInstanceSuffix) {
    test::MatchWorld w;
    w.Load(2);
    GameManager& gm = w.gm();
    auto normal = Material::Create("Stone"), better = Material::Create("Stone_Better");
    auto bv = std::make_shared<BetterVisualReplacements>();
    // The matching pair stands second, so a lookup that stops at the first entry, or returns it
    // unchecked, fails here.
    bv->materialReplacers = {{Material::Create("Other"), Material::Create("Other_Better")}, {normal, better}};
    gm.bvreplacements = bv;

    EXPECT_EQ(gm.GetBetterVisualMaterial(normal), better);
    // A renderer's own copy is named "Stone (Instance)" and still finds its pair.
    auto* r = w.scene().CreateObject("r")->AddComponent<MeshRenderer>();
    r->setSharedMaterial(normal);
    MaterialPtr instance = r->material();
    ASSERT_EQ(instance->name, "Stone (Instance)");
    EXPECT_EQ(gm.GetBetterVisualMaterial(instance), better);
    // Removing just one suffix would leave "Stone (Instance)", which equals no listed name, so the
    // lookup has to strip them all.
    auto twice = Material::Create("Stone (Instance) (Instance)");
    EXPECT_EQ(gm.GetBetterVisualMaterial(twice), better);
    auto unpaired = Material::Create("Sand");
    // A material without a pair comes back as itself, and null comes back as null, so a caller can
    // assign the result without asking first whether a replacement exists.
    EXPECT_EQ(gm.GetBetterVisualMaterial(unpaired), unpaired);
    EXPECT_EQ(gm.GetBetterVisualMaterial(nullptr), nullptr);
}

TEST(BetterVisual, AmbientLightComesFromTheAssetForEveryCohortAndPavementsOnlyForTheVariant) {
    for (const char* cohort : {"", "Better_Visual"}) {
        test::QueueWorld w;
        w.sdk().script().cohort = cohort;
        w.Load(2);
        GameManager& gm = w.gm();
        // Read before StartGame, so the later comparison can tell a swapped material from one that
        // was left alone.
        const MaterialPtr pavement = gm.localPlayerPavementMat;
        w.Seconds(1.2);  // start sequence done
        gm.StartGame();
        EXPECT_EQ(RenderSettings::ambientSkyColor, gm.bvreplacements->skyColor) << cohort;
        EXPECT_EQ(RenderSettings::ambientIntensity, gm.bvreplacements->intensityMultiplier);
        ASSERT_EQ(gm.gameState, GameState::RUNNING);
        // The charge bars: the standard colour, and the variant's own.
        const Color bar = w.Slot(true, 0).fill->color;
        if (std::string(cohort) == "Better_Visual") {
            EXPECT_EQ(bar, gm.bvreplacements->CylinderFill);
            EXPECT_NE(bar, Color::Hex(Look::kGold));
            // This inequality has to stand beside the next check: the lookup returns unpaired
            // materials unchanged, so equality alone would also hold for a pavement that has no
            // pair and was never swapped.
            EXPECT_NE(gm.localPlayerPavementMat, pavement);
            EXPECT_EQ(gm.localPlayerPavementMat, gm.GetBetterVisualMaterial(pavement));
        } else {
            EXPECT_EQ(bar, Color::Hex(Look::kGold));
            EXPECT_EQ(gm.localPlayerPavementMat, pavement);
        }
    }
}

}  // namespace
}  // namespace tp
