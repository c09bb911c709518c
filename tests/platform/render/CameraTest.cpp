#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/RenderFixture.h"

namespace tp {
namespace {

using testing::Near;
using testing::Rgb;

// The game's kind of camera: behind the player's end, above the ground (negative z),
// looking along +z and tilted 40 degrees towards +y.
constexpr Vec3 kCamPos{0.5f, -12.0f, -9.0f};
constexpr Vec3 kCamEuler{-40.0f, 0, 0};
const float kTilt = 40.0f * kDeg2Rad;
const Vec3 kForward{0, std::sin(kTilt), std::cos(kTilt)};
const Vec3 kUp{0, std::cos(kTilt), -std::sin(kTilt)};
const Vec3 kRight{1, 0, 0};
const float kFocal = 960.0f / std::tan(30.0f * kDeg2Rad);  // 60 degree vertical view

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        PlaceCamera(kCamPos, kCamEuler);
    }
};

TEST_F(CameraTest, ProjectsWorldPointsByTheTiltedView) {
    struct Case { float right, up, depth; };
    for (Case c : {Case{0, 0, 10}, Case{1.5f, 0, 10}, Case{0, 2, 10}, Case{-3, -1, 25}, Case{0.2f, 0.4f, 0.5f}}) {
        const Vec3 world = kCamPos + kForward * c.depth + kRight * c.right + kUp * c.up;
        const Vec3 s = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(s.x, 540 + c.right * kFocal / c.depth, 0.05f);
        EXPECT_NEAR(s.y, 960 + c.up * kFocal / c.depth, 0.05f);
        EXPECT_NEAR(s.z, c.depth, 1e-3f);
    }
    // Screen-up runs along world +y and -z, as the lanes recede up the screen.
    EXPECT_GT(camera->WorldToScreenPoint({0.5f, 5, 0}).y, camera->WorldToScreenPoint({0.5f, 0, 0}).y);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenAtAnySignedDepth) {
    for (Vec3 s : {Vec3{540, 960, 10}, Vec3{0, 0, 3}, Vec3{1080, 1920, 40}, Vec3{200, 1500, -9}, Vec3{900, 100, -0.5f}}) {
        const Vec3 w = camera->ScreenToWorldPoint(s);
        ExpectVec(camera->WorldToScreenPoint(w), s, 2e-3f * std::max(1.0f, std::fabs(s.z)));
    }
}

TEST_F(CameraTest, NegativeDepthMirrorsThroughTheCamera) {
    for (Vec3 s : {Vec3{540, 960, 9}, Vec3{100, 300, 9}, Vec3{1000, 1700, 2}}) {
        const Vec3 front = camera->ScreenToWorldPoint(s);
        const Vec3 back = camera->ScreenToWorldPoint({s.x, s.y, -s.z});
        ExpectVec(back, kCamPos * 2 - front);
        // Along the view direction the signed distance is the depth.
        EXPECT_NEAR(Dot(back - kCamPos, kForward), -s.z, 1e-3f);
    }
    const Ray ray = camera->ScreenPointToRay({540, 960, 0});
    ExpectVec(ray.origin, kCamPos);
    ExpectVec(ray.direction, kForward);
}

// A model follows the pointer when moved by minus the change of the pointer's world
// point taken at a depth equal to the camera's own (negative) z.
TEST_F(CameraTest, DragRuleAtCameraZMovesAModelWithThePointer) {
    Vec3 model{1.0f, -5.88f, -1.48f};
    const float depth = kCamPos.z;
    Vec3 pointer = camera->WorldToScreenPoint(model);
    Vec3 last = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    for (Vec2 step : {Vec2{40, 0}, Vec2{0, 60}, Vec2{-90, -30}}) {
        const Vec3 before = camera->WorldToScreenPoint(model);
        pointer = {pointer.x + step.x, pointer.y + step.y, 0};
        const Vec3 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
        const Vec3 delta = p - last;
        model = model - Vec3{delta.x, delta.y, 0};
        last = p;
        const Vec3 after = camera->WorldToScreenPoint(model);
        if (step.x != 0) {
            EXPECT_GT((after.x - before.x) * step.x, 0) << step.x;
        }
        if (step.y != 0) {
            EXPECT_GT((after.y - before.y) * step.y, 0) << step.y;
        }
    }
}

TEST_F(CameraTest, BoxAtAWorldPointLandsOnItsPixel) {
    const Vec3 where = kCamPos + kForward * 10 + kRight * 1.5f + kUp * 2;
    auto* box = scene->CreateObject("Box");
    box->transform()->setPosition(where);
    box->AddComponent<MeshRenderer>(Model::Box({0.3f, 0.3f, 0.3f}),
                                    std::vector<MaterialPtr>{Material::Create("Red", Color::Hex("#FF4D5E"))});
    DrawFrame();
    const float x = 540 + 1.5f * kFocal / 10, y = 960 + 2 * kFocal / 10;
    EXPECT_TRUE(Near(At(x, y), Rgb(Color::Hex("#FF4D5E"))));
    // The box is about 50 logical pixels wide: just beyond it is background.
    EXPECT_TRUE(Near(At(x + 40, y), Rgb(Color::black())));
    EXPECT_TRUE(Near(At(x, y - 40), Rgb(Color::black())));
    EXPECT_TRUE(Near(At(540, 960), Rgb(Color::black())));
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    auto* other = scene->CreateObject("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    cameraObject->tag = "";
    EXPECT_EQ(Camera::main(), camera);  // untagged: the first enabled
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tp
