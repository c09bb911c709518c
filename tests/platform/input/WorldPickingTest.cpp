// Presses through the main camera, and the drag rule the queue models use: move by
// the negated change of the pointer's world point taken at the camera's own z.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

using K = PointerEvent::Kind;

// Moves its object with the pointer as a picked queue model does.
class Draggable : public Component {
public:
    Vec3 last;
    int downs = 0;
    Vec3 PointerWorld() const {
        Camera* cam = Camera::main();
        Vec3 m = Input::mousePosition();
        return cam->ScreenToWorldPoint({m.x, m.y, cam->transform()->position().z});
    }
    void OnMouseDown() override {
        ++downs;
        last = PointerWorld();
    }
    void OnMouseDrag() override {
        Vec3 p = PointerWorld();
        Vec3 d = p - last;
        Vec3 pos = transform()->position();
        transform()->setPosition({pos.x - d.x, pos.y - d.y, pos.z});
        last = p;
    }
};

struct WorldPickingTest : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    GameObject* model = nullptr;
    Draggable* drag = nullptr;
    void SetUp() override {
        scene.Load();
        // Behind the player's end, above the ground, tilted to look up the lanes.
        auto* camGo = scene.CreateObject("Main Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->setPosition({0, -14, -10});
        camGo->transform()->setEulerAngles({-50, 0, 0});
        cam = camGo->AddComponent<Camera>();
        model = scene.CreateObject("Model");
        model->transform()->setPosition({1, -6, -0.5f});
        model->AddComponent<BoxCollider2D>()->setSize({1, 1});
        drag = model->AddComponent<Draggable>();
    }
    Vec3 Screen(Vec3 w) { return cam->WorldToScreenPoint(w); }
    void Frame() { scene.Frame(1.0 / 60); }
};

TEST_F(WorldPickingTest, PressOnTheModelPicksItAndNotBesideIt) {
    ASSERT_EQ(Camera::main(), cam);
    Vec3 s = Screen(model->transform()->position());
    ASSERT_GT(s.z, 0);
    auto& in = scene.GetSystem<PointerInput>();
    in.Inject({K::Down, s.x + 300, s.y});
    in.Inject({K::Up, s.x + 300, s.y});
    Frame();
    EXPECT_EQ(drag->downs, 0);
    in.Inject({K::Down, s.x, s.y});
    Frame();
    EXPECT_EQ(drag->downs, 1);
}

TEST_F(WorldPickingTest, DraggedModelFollowsThePointer) {
    struct Case {
        Vec3 camPos, camEuler, modelPos;
        float minRatio, maxRatio;  // model's screen travel over the pointer's
    };
    const Case cases[] = {
        // Square on, the model at the camera's distance: it stays under the finger.
        {{0, 0, -10}, {0, 0, 0}, {1, -2, 0}, 0.99f, 1.01f},
        // Tilted as in the match: it keeps going the finger's way, a little behind.
        {{0, -14, -10}, {-50, 0, 0}, {1, -6, -0.5f}, 0.3f, 1.1f},
    };
    for (const Case& c : cases) {
        cam->transform()->setPosition(c.camPos);
        cam->transform()->setEulerAngles(c.camEuler);
        model->transform()->setPosition(c.modelPos);
        for (int i = 0; i < 3; ++i) Frame();  // the physics world catches up at its next step
        auto& in = scene.GetSystem<PointerInput>();
        Vec3 s = Screen(model->transform()->position());
        in.Inject({K::Down, s.x, s.y});
        Frame();
        for (int i = 1; i <= 30; ++i) {  // up and to the right in small steps, as a finger does
            in.Inject({K::Move, s.x + 8.0f * i, s.y + 12.0f * i});
            Frame();
        }
        in.Inject({K::Up, s.x + 240, s.y + 360});
        Frame();
        Vec3 now = Screen(model->transform()->position());
        EXPECT_GE((now.x - s.x) / 240, c.minRatio);
        EXPECT_LE((now.x - s.x) / 240, c.maxRatio);
        EXPECT_GE((now.y - s.y) / 360, c.minRatio);
        EXPECT_LE((now.y - s.y) / 360, c.maxRatio);
    }
}

}  // namespace
}  // namespace tp

#include "platform/physics/BoxCollider.h"

namespace tp {
namespace {

TEST_F(WorldPickingTest, ModelWithA3DColliderInFrontIsPickedFirst) {
    auto* front = scene.CreateObject("Front");
    // Between the camera and the 2D model, along the same ray.
    Vec3 camPos = cam->transform()->position(), target = model->transform()->position();
    front->transform()->setPosition(camPos + (target - camPos) * 0.5f);
    front->AddComponent<BoxCollider>()->setSize({1, 1, 1});
    auto* frontDrag = front->AddComponent<Draggable>();
    for (int i = 0; i < 3; ++i) Frame();
    Vec3 s = Screen(target);
    scene.GetSystem<PointerInput>().Inject({K::Down, s.x, s.y});
    Frame();
    EXPECT_EQ(frontDrag->downs, 1);
    EXPECT_EQ(drag->downs, 0);
}

}  // namespace
}  // namespace tp
