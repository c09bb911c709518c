/*
 * Checks which of two overlapping things ends up on top. Each test puts one nearer the camera and
 * one farther away in different colours, both covering the screen's centre, draws a frame and
 * reads that one pixel. Sprites are compared by layer, then order, then depth, and a sorting group
 * replaces its members' own layer. Solid models are compared by depth.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace tp {
namespace {

using testing::Near;
using testing::Rgb;

const Color kNear = Color::Hex("#2F7BFF");
const Color kFar = Color::Hex("#FF7A1A");

class SortingTest : public testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        PlaceCamera({0, 0, -10}, {0, 0, 0});
    }
    // Adds a 2 x 2 sprite at height z. The camera sits at z = -10, so a smaller z is nearer: -2
    // has depth 8 and 0 has depth 10. A parent makes the sprite a member of that object's group.
    SpriteRenderer* Sprite(const char* name, float z, Color c, Transform* parent = nullptr) {
        auto* go = scene->CreateObject(name, parent);
        go->transform()->setPosition({0, 0, z});
        auto* s = go->AddComponent<SpriteRenderer>();
        s->size = {2, 2};
        s->color = c;
        return s;
    }
};

// Two overlapping sprites, one nearer the camera: which one shows where they overlap.
TEST_F(SortingTest, LayerThenOrderThenDepthDecideWhatIsOnTop) {
    // A later key counts only when the earlier ones tie. In the third case far has layer index 1
    // against 0 and wins, although its order (0 against 5) and its depth (10 against 8) are both
    // worse.
    struct Case { const char* farLayer; int farOrder; const char* nearLayer; int nearOrder; Color top; };
    const Case cases[] = {
        {"Default", 0, "Default", 0, kNear},              // painter's order by depth
        {"Default", 1, "Default", 0, kFar},               // order beats depth
        {"SortingLayer1", 0, "Default", 5, kFar},         // layer beats order
        {"SortingLayer1", 0, "SortingLayer2", -5, kNear},
        {"NoSuchLayer", 0, "Default", 0, kNear},          // unknown names count as Default
    };
    auto* farS = Sprite("Far", 0, kFar);
    auto* nearS = Sprite("Near", -2, kNear);
    for (const Case& c : cases) {
        // The same two sprites serve all cases, so each case sets all four fields and nothing
        // carries over from the one before.
        farS->sortingLayerName = c.farLayer;
        farS->sortingOrder = c.farOrder;
        nearS->sortingLayerName = c.nearLayer;
        nearS->sortingOrder = c.nearOrder;
        DrawFrame();
        EXPECT_TRUE(Near(At(540, 960), Rgb(c.top))) << c.farLayer << c.farOrder << " vs " << c.nearLayer << c.nearOrder;
    }
}

TEST_F(SortingTest, SortingGroupDrawsItsRenderersAtItsOwnLayer) {
    auto* groupObject = scene->CreateObject("Group");
    groupObject->transform()->setPosition({0, 0, 0});
    auto* group = groupObject->AddComponent<SortingGroup>();
    auto* farS = Sprite("Far", 0, kFar, groupObject->transform());
    farS->sortingLayerName = "Default";
    auto* nearS = Sprite("Near", -2, kNear);
    nearS->sortingLayerName = "SortingLayer1";
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(kNear)));
    // The member's own layer is still "Default", index 0. Through the group it counts as index 2
    // and passes the near sprite's 1.
    group->sortingLayerName = "SortingLayer2";  // the group lifts its member over the near sprite
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(kFar)));
    // A disabled group no longer counts, so the member falls back to its own layer, below the near
    // sprite.
    group->setEnabled(false);
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(kNear)));
}

TEST_F(SortingTest, AddedLayersComeAfterTheBuiltInOnes) {
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
    EXPECT_EQ(SortingLayers::IndexOf("SortingLayer1"), 1);
    EXPECT_EQ(SortingLayers::IndexOf("SortingLayer2"), 2);
    const int top = SortingLayers::Add("TestOverlayLayer");
    // At least 3 rather than exactly 3: the layer list is not tied to a scene, so it may already
    // hold other added names.
    EXPECT_GE(top, 3);
    // Adding a known name returns its existing index and makes no second layer.
    EXPECT_EQ(SortingLayers::Add("TestOverlayLayer"), top);
    auto* farS = Sprite("Far", 0, kFar);
    farS->sortingLayerName = "TestOverlayLayer";
    Sprite("Near", -2, kNear)->sortingLayerName = "SortingLayer2";
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(kFar)));
}

// Faces of solid models interleave by depth: a box in front hides one behind it.
TEST_F(SortingTest, NearerModelHidesFartherOne) {
    // At the centre the camera looks down on each box's top face, half a unit above its position:
    // depth 6.5 for the near box and 9.5 for the far one.
    auto box = [&](const char* name, float z, Color c) {
        auto* go = scene->CreateObject(name);
        go->transform()->setPosition({0, 0, z});
        go->AddComponent<MeshRenderer>(Model::Box({1, 1, 1}), std::vector{Material::Create(name, c)});
    };
    box("Near", -3, kNear);  // created first: order of creation must not matter
    box("Far", 0, kFar);
    DrawFrame();
    EXPECT_TRUE(Near(At(540, 960), Rgb(kNear)));
}

}  // namespace
}  // namespace tp
