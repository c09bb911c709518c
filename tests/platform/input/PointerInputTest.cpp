/*
 * Feeds pointer events into a scene's PointerInput and checks who hears them: the polled Input
 * state, the Touchable under the press, or the UI. Events are queued with Inject and take effect
 * when a frame runs, so the tests alternate the two. A press goes first to the UI handler and, if
 * that declines, to whatever the world picker returns. Picker and handler are set through static
 * functions and outlive a scene, so a test that sets them has to clear them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/PointerInput.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

using K = PointerEvent::Kind;

class Touchable : public Component {
public:
    std::vector<std::string> got;
    void OnMouseDown() override { got.push_back("down"); }
    void OnMouseDrag() override { got.push_back("drag"); }
    void OnMouseUp() override { got.push_back("up"); }
};

struct PointerInputTest : ::testing::Test {
    Scene scene;
    PointerInput* input = nullptr;
    GameObject* target = nullptr;
    Touchable* touch = nullptr;
    std::vector<PointerEvent> uiSaw;
    bool uiTakes = false;

    void SetUp() override {
        scene.Load();
        input = &scene.GetSystem<PointerInput>();
        target = scene.CreateObject("Target");
        touch = target->AddComponent<Touchable>();
        // The target covers the lower half of the frame.
        PointerInput::SetWorldPicker([this](float, float y) { return y < 960 ? target : nullptr; });
        // With uiTakes set, a press is claimed above y = 1500 and moves and releases are claimed
        // anywhere. A press at 1600 is therefore the UI's, while one at 300 returns false and
        // falls through to the picker.
        PointerInput::SetUiHandler([this](const PointerEvent& e) {
            uiSaw.push_back(e);
            return uiTakes && (e.kind != K::Down || e.y > 1500);
        });
    }
    void TearDown() override {
        // Both lambdas capture this fixture, which is gone after the test. Left in place, they
        // would be called with a dangling pointer by the next scene that handles a press.
        PointerInput::SetWorldPicker({});
        PointerInput::SetUiHandler({});
    }
    void Frame() { scene.Frame(1.0 / 60); }
};

TEST_F(PointerInputTest, PressDragReleaseInOrderAndReleaseAnywhere) {
    input->Inject({K::Down, 500, 300});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(input->pressed(), target);
    input->Inject({K::Move, 520, 1400});  // dragged off the object: still its drag
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1400);
    // No event is queued for this frame, yet the held object still gets a drag. That is the second
    // "drag" in the list below; the frame with the release adds "up" and no drag.
    Frame();
    input->Inject({K::Up, 520, 1800});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(touch->got, (std::vector<std::string>{"down", "drag", "drag", "up"}));
}

TEST_F(PointerInputTest, UiTakesThePressAndItsReleaseBeforeTheWorld) {
    uiTakes = true;
    input->Inject({K::Down, 500, 1600});  // over a button
    input->Inject({K::Move, 500, 300});
    input->Inject({K::Up, 500, 300});     // released over the object: not the object's
    Frame();
    EXPECT_TRUE(touch->got.empty());
    // The move and the release at y = 300 lie over the target, but they belong to a press the UI
    // took. The handler sees all three events and the target none.
    ASSERT_EQ(uiSaw.size(), 3u);
    EXPECT_EQ(uiSaw[2].kind, K::Up);

    input->Inject({K::Down, 500, 300});  // the UI lets this one through
    Frame();
    EXPECT_EQ(touch->got, std::vector<std::string>{"down"});
}

TEST_F(PointerInputTest, LosingFocusReleasesAndIgnoresInput) {
    input->Inject({K::Down, 100, 100});
    Frame();
    // The held object gets its "up" although no release was injected. The press queued after the
    // focus is lost must leave no second "down" and no held button.
    input->SetFocused(false);
    input->Inject({K::Down, 100, 100});
    Frame();
    EXPECT_EQ(touch->got, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(PointerInputTest, RemovedObjectIsNotCalledAgain) {
    input->Inject({K::Down, 100, 100});
    Frame();
    // Destroy waits for the end of the frame, so the target is still pressed when the next frame
    // begins. After that frame pressed() has to be null, and touch must not be read because it
    // belonged to the target.
    scene.Destroy(target);
    Frame();  // still alive during this frame: one more drag
    input->Inject({K::Up, 100, 100});
    Frame();  // gone: nothing to call, no crash
    EXPECT_EQ(input->pressed(), nullptr);
}

}  // namespace
}  // namespace tp

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tp {
namespace {

// The scene's UI sees the pointer first: a button over an object takes the press.
TEST(PointerToUiTest, ButtonOverAnObjectGetsTheClickAndTheObjectNothing) {
    Scene scene;
    scene.Load();
    auto* target = scene.CreateObject("Target");
    auto* touch = target->AddComponent<Touchable>();
    // The picker returns the target for every position, so the object would get the first press
    // too unless the UI took it.
    PointerInput::SetWorldPicker([&](float, float) { return target; });
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
    RectTransform* rt = RectTransform::Create(scene, "Play", canvas->transform());
    rt->setSizeDelta({400, 200});
    rt->gameObject()->AddComponent<Image>();
    int clicks = 0;
    rt->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    scene.Frame(1.0 / 60);

    auto& in = scene.GetSystem<PointerInput>();
    in.Inject({PointerEvent::Kind::Down, 540, 960});  // the centre: on the button
    in.Inject({PointerEvent::Kind::Up, 540, 960});
    scene.Frame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(touch->got.empty());

    in.Inject({PointerEvent::Kind::Down, 100, 100});  // off the button: the world's
    scene.Frame(1.0 / 60);
    EXPECT_EQ(touch->got, std::vector<std::string>{"down"});
    // The picker refers to a local of this test, so it has to be cleared before the test returns.
    PointerInput::SetWorldPicker({});
}

}  // namespace
}  // namespace tp
