/*
 * Checks how a mesh renderer hands out its materials and how light turns them into pixels. The
 * first tests need no display: they compare material pointers and names to tell a shared material
 * from a renderer's own copy. The lit tests place a quad under the fixture's camera, change light,
 * material or enabled state, draw a frame and read the pixel at the centre. Each change must come
 * before the DrawFrame that is to show it, since the pixel read is that of the last drawn frame.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace tp {
namespace {

using testing::Near;
using testing::Rgb;

MaterialPtr Mat(const char* name, const char* hex) { return Material::Create(name, Color::Hex(hex)); }

TEST(MaterialInstanceTest, ReadingMaterialsGivesOwnCopiesNamedInstance) {
    Scene scene;
    const MaterialPtr body = Mat("BodyS_PlayerMat", "#2F7BFF");
    const MaterialPtr others = Mat("OthersS_PlayerMat", "#2466D6");
    // Both renderers hold the same body pointer, so a write that leaked out of one's copy would
    // show in the other.
    auto* a = scene.CreateObject("A")->AddComponent<MeshRenderer>(Model::Box({1, 1, 1}), std::vector{body, others});
    auto* b = scene.CreateObject("B")->AddComponent<MeshRenderer>(Model::Box({1, 1, 1}), std::vector{body});

    EXPECT_EQ(a->sharedMaterial(), body);  // reading shared materials copies nothing
    MaterialPtr mine = a->material();
    EXPECT_EQ(mine->name, "BodyS_PlayerMat (Instance)");
    EXPECT_EQ(a->material(), mine);           // made once
    EXPECT_EQ(a->sharedMaterial(), mine);     // and now the slot itself
    EXPECT_EQ(a->sharedMaterials()[1], others);  // material() copies the first slot only
    // Written to the copy only: the shared body keeps its black emission, and B, which still
    // points at body, is unaffected.
    mine->SetColor("_EmissionColor", Color::white());
    EXPECT_EQ(body->GetColor("_EmissionColor"), Color::black());
    EXPECT_EQ(b->sharedMaterial(), body);

    // Copies the slots still shared and keeps those already copied: slot 0 stays the same object
    // as mine, while slot 1 becomes a new instance.
    const auto& all = a->materials();
    EXPECT_EQ(all[0], mine);
    EXPECT_EQ(all[1]->name, "OthersS_PlayerMat (Instance)");
    EXPECT_EQ(b->material()->name, "BodyS_PlayerMat (Instance)");
    EXPECT_NE(b->material(), mine);

    // An assigned material is used as given; reading it back copies it again, even
    // when it was another renderer's copy.
    a->setMaterial(b->material());
    // Assigning marks the slot as shared again, whatever the material's name. The next material()
    // call therefore copies B's instance and adds a second suffix, where an untouched slot would
    // have returned the same pointer.
    EXPECT_EQ(a->sharedMaterial(), b->material());
    EXPECT_EQ(a->material()->name, "BodyS_PlayerMat (Instance) (Instance)");
}

TEST(MaterialInstanceTest, PropertiesAndKeywords) {
    Material m("Pavement", Color::Hex("#D9D4C7"));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_FALSE(m.HasProperty("_RimColor"));
    // The property "_Color" and the field color are one value, so a write by name is seen by code
    // that reads the field.
    m.SetColor("_Color", Color::Hex("#FF7A1A"));
    EXPECT_EQ(m.color, Color::Hex("#FF7A1A"));
    // A property that was absent comes into being when it is first set.
    m.SetColor("_RimColor", Color::white());
    EXPECT_TRUE(m.HasProperty("_RimColor"));
    EXPECT_EQ(m.GetColor("_RimColor"), Color::white());
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

class LitDrawTest : public testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        PlaceCamera({0, 0, -10}, {0, 0, 0});  // straight down onto the ground
    }
    // Adds a 2 x 2 quad centred on `where`. With no rotation it faces up (-z), towards the camera,
    // and at depth 10 covers about 333 pixels each way, so the screen's centre lies well inside
    // it.
    MeshRenderer* Quad(Vec3 where, Vec3 euler, MaterialPtr m) {
        auto* go = scene->CreateObject("Quad");
        go->transform()->setPosition(where);
        go->transform()->setLocalEulerAngles(euler);
        return go->AddComponent<MeshRenderer>(Model::Quad({2, 2}), std::vector{std::move(m)});
    }
};

TEST_F(LitDrawTest, EmissionAddsToTheDrawnColour) {
    auto* r = Quad({0, 0, 0}, {}, Mat("Body", "#2F7BFF"));
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(Color::Hex("#2F7BFF"))));
    // material() puts the renderer's own copy in the slot, and that copy is what the next frame
    // draws, so no reassignment is needed.
    r->material()->SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1});
    DrawFrame();
    const Color base = Color::Hex("#2F7BFF");
    // Emission is added after lighting and each channel stops at full: red 47 + 127.5 gives about
    // 174, green 123 + 127.5 about 250, and blue, already 255, stays there.
    EXPECT_TRUE(Near(At(540, 960), Rgb({base.r + 0.5f, base.g + 0.5f, 1, 1})));
}

// Trilight ambient: sky for surfaces facing up (-z), equator for upright ones, ground
// for those facing down; the intensity scales it.
TEST_F(LitDrawTest, AmbientTintsBySurfaceFacing) {
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = {1, 0, 0, 1};
    RenderSettings::ambientEquatorColor = {0, 1, 0, 1};
    RenderSettings::ambientGroundColor = {0, 0, 1, 1};
    struct Case { Vec3 camPos, camEuler, quadEuler; float intensity; Color want; };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, {0, 0, 0}, 1, {1, 0, 0, 1}},         // up, seen from above
        {{0, 0, -10}, {0, 0, 0}, {0, 0, 0}, 0.5f, {0.5f, 0, 0, 1}},   // half intensity
        {{0, -10, 0}, {-90, 0, 0}, {90, 0, 0}, 1, {0, 1, 0, 1}},      // upright, seen from the side
        {{0, 0, 10}, {0, 180, 0}, {0, 0, 0}, 1, {0, 0, 1, 1}},        // seen from below the water
    };
    // White passes the ambient colour through unchanged, so the pixel shows directly which of the
    // three was chosen.
    auto* q = Quad({0, 0, 0}, {}, Mat("White", "#FFFFFF"));
    for (const Case& c : cases) {
        PlaceCamera(c.camPos, c.camEuler);
        // The last case has the same unrotated quad as the first, yet wants the ground colour: the
        // side that is seen decides the facing, so the quad's underside counts as facing down.
        q->transform()->setLocalEulerAngles(c.quadEuler);
        RenderSettings::ambientIntensity = c.intensity;
        DrawFrame();
        EXPECT_TRUE(Near(At(540, 960), Rgb(c.want))) << c.quadEuler.x << " " << c.intensity;
    }
}

TEST_F(LitDrawTest, SunLightsFacesTurnedTowardsIt) {
    // The fixture's flat mode stays on, so this half grey reaches every face whichever way it is
    // turned.
    RenderSettings::ambientLight = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::sunDirection = {0, 0, 1};  // straight down
    RenderSettings::sunIntensity = 0.5f;
    auto* q = Quad({0, 0, 0}, {}, Mat("White", "#FFFFFF"));
    DrawFrame();
    // Facing the sun squarely, the quad gets 0.5 ambient + 0.5 sun = 1. Upright, its normal is at
    // right angles to the light, the sun adds 0, and 0.5 is left.
    EXPECT_TRUE(Near(At(540, 960), Rgb(Color::white())));
    PlaceCamera({0, -10, 0}, {-90, 0, 0});
    q->transform()->setLocalEulerAngles({90, 0, 0});  // upright: the sun grazes it
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb({0.5f, 0.5f, 0.5f, 1})));
}

TEST_F(LitDrawTest, DisabledRendererAndInactiveObjectDrawNothing) {
    auto* r = Quad({0, 0, 0}, {}, Mat("Body", "#2F7BFF"));
    r->setEnabled(false);
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(Color::black())));
    // Enabled again first, so that only the inactive object can account for the second black
    // pixel.
    r->setEnabled(true);
    r->gameObject()->SetActive(false);
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(Color::black())));
    r->gameObject()->SetActive(true);
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(Color::Hex("#2F7BFF"))));
}

}  // namespace
}  // namespace tp
