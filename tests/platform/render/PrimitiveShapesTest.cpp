#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace tp {
namespace {

using testing::Near;
using testing::Rgb;

// Camera 10 above the ground looking straight down: one world unit on the ground is
// 960 / tan(30 deg) / 10 = 166.3 logical pixels, world x right, world y up the screen.
constexpr float kUnit = 166.28f;
const Color kColour = Color::Hex("#3DDC84");

class PrimitiveShapesTest : public testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        PlaceCamera({0, 0, -10}, {0, 0, 0});
    }
    bool Painted(float wx, float wy) { return Near(At(540 + wx * kUnit, 960 + wy * kUnit), Rgb(kColour)); }
};

TEST_F(PrimitiveShapesTest, EachKindCoversItsOutline) {
    struct Case { PrimitiveKind kind; Vec3 size; Vec3 euler; std::vector<Vec2> inside, outside; };
    const Case cases[] = {
        {PrimitiveKind::Box, {2, 1, 1}, {}, {{0.9f, 0.4f}, {-0.9f, -0.4f}}, {{1.1f, 0}, {0, 0.6f}}},
        {PrimitiveKind::Quad, {1, 2, 1}, {}, {{0.4f, 0.9f}}, {{0.6f, 0}, {0, 1.1f}}},
        {PrimitiveKind::Sphere, {1, 1, 1}, {}, {{0.45f, 0}, {0, -0.45f}}, {{0.4f, 0.4f}, {0.6f, 0}}},
        {PrimitiveKind::Sphere, {2, 1, 1}, {}, {{0.9f, 0}}, {{0, 0.6f}}},           // an ellipsoid
        {PrimitiveKind::Capsule, {1, 3, 1}, {}, {{0, 1.4f}, {0.45f, 0}}, {{0, 1.6f}, {0.6f, 0}, {0.45f, 1.45f}}},
        {PrimitiveKind::Capsule, {1, 3, 1}, {0, 0, 90}, {{1.4f, 0}}, {{0, 0.6f}}},  // lying along x
        {PrimitiveKind::Cylinder, {1, 1, 1}, {90, 0, 0}, {{0.45f, 0}}, {{0.4f, 0.4f}}},  // seen end-on
    };
    for (const Case& c : cases) {
        auto* go = scene->CreateObject("Shape");
        auto model = std::make_shared<Model>("Shape");
        model->Add(c.kind, {}, c.size, 0, c.euler);
        go->AddComponent<MeshRenderer>(model, std::vector{Material::Create("Green", kColour)});
        DrawFrame();
        for (Vec2 p : c.inside) EXPECT_TRUE(Painted(p.x, p.y)) << int(c.kind) << " at " << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(Painted(p.x, p.y)) << int(c.kind) << " at " << p.x << "," << p.y;
        scene->Destroy(go);
        DrawFrame();
    }
}

// A ground piece reaching behind and far beside the camera is cut at the near plane
// and kept on screen, and what stands on it stays in front of it.
TEST_F(PrimitiveShapesTest, HugeGroundSeenFromCloseDrawsUnderWhatStandsOnIt) {
    PlaceCamera({0, -2, -0.5f}, {-80, 0, 0});  // just above the ground, looking far ahead
    scene->CreateObject("Ground")->AddComponent<MeshRenderer>(Model::Quad({400, 400}),
                                                               std::vector{Material::Create("Green", kColour)});
    auto* box = scene->CreateObject("Box");
    box->transform()->setPosition({0, 3, -0.5f});
    const Color red{1, 0, 0, 1};
    box->AddComponent<MeshRenderer>(Model::Box({1, 1, 1}), std::vector{Material::Create("Red", red)});
    DrawFrame();
    EXPECT_TRUE(Near(At(100, 200), Rgb(kColour)));        // ground up to the bottom corners
    EXPECT_TRUE(Near(At(100, 1900), Rgb(Color::black())));  // sky above the horizon
    EXPECT_TRUE(Near(At(540, 1150), Rgb(red)));           // the box's foot, over the ground
    EXPECT_TRUE(Near(At(540, 1300), Rgb(red)));
}

TEST_F(PrimitiveShapesTest, SkinnedPartsFollowTheirBones) {
    auto* root = scene->CreateObject("Troop");
    auto* arm = scene->CreateObject("Arm", scene->CreateObject("Body", root->transform())->transform());
    auto model = std::make_shared<Model>("Troop");
    model->Add(PrimitiveKind::Box, {}, {0.4f, 0.4f, 0.4f}, 0, {}, "Body/Arm");
    auto* r = root->AddComponent<SkinnedMeshRenderer>(model, std::vector{Material::Create("Green", kColour)});
    DrawFrame();
    EXPECT_TRUE(Painted(0, 0));
    arm->transform()->setLocalPosition({1, 0, 0});
    DrawFrame();
    EXPECT_FALSE(Painted(0, 0));
    EXPECT_TRUE(Painted(1, 0));
    EXPECT_EQ(r->boneOf(0), arm->transform());
    EXPECT_NEAR(r->bounds().center.x, 1, 1e-4f);
    r->setEnabled(false);
    DrawFrame();
    EXPECT_FALSE(Painted(1, 0));
}

}  // namespace
}  // namespace tp
