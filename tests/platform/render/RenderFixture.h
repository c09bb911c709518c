#pragma once
// A scene drawn into an offscreen 540 x 960 display, with a camera and plain light
// (flat white ambient, no sun) so that a lit surface shows exactly its material colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Scene.h"

namespace tp::testing {

inline unsigned Rgb(Color c) {
    auto ch = [](float v) { return unsigned(std::lround(Clamp01(v) * 255.0f)); };
    return (ch(c.r) << 24) | (ch(c.g) << 16) | (ch(c.b) << 8) | 0xFFu;
}

/// Channels of two 0xRRGGBBAA pixels differ by at most `tol`.
inline ::testing::AssertionResult Near(unsigned got, unsigned want, int tol = 3) {
    for (int s = 8; s < 32; s += 8) {
        int a = int((got >> s) & 0xFF), b = int((want >> s) & 0xFF);
        if (std::abs(a - b) > tol) {
            char text[64];
            std::snprintf(text, sizeof text, "pixel %08X, want %08X", got, want);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        RenderSettings::ambientMode = AmbientMode::Flat;
        RenderSettings::ambientLight = Color::white();
        RenderSettings::sunIntensity = 0;
        display = std::make_unique<Display>(Display::Options{});
        ASSERT_TRUE(display->ok()) << display->error();
        Display::SetCurrent(display.get());
        scene = std::make_unique<Scene>();
        cameraObject = scene->CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        scene.reset();
        Display::SetCurrent(nullptr);
        display.reset();
        RenderSettings::Reset();
    }
    /// Places the camera; `euler` as on any transform.
    void PlaceCamera(Vec3 position, Vec3 euler) {
        cameraObject->transform()->setPosition(position);
        cameraObject->transform()->setLocalEulerAngles(euler);
    }
    /// One frame, drawn.
    void DrawFrame() { scene->Frame(1.0 / 60); }
    unsigned At(float lx, float ly) { return display->ReadLogicalPixel(lx, ly); }

    std::unique_ptr<Display> display;
    std::unique_ptr<Scene> scene;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

}  // namespace tp::testing
