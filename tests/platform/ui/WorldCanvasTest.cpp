#include "UiFixture.h"
#include "platform/render/Camera.h"

namespace tp::test {

// A label canvas in the world: 100 canvas pixels are one world unit.
class WorldCanvasTest : public UiFixture {
protected:
    Canvas* Label(Vec3 at) {
        auto* c = scene().CreateObject("WorldLabel")->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        auto* rt = RectTransform::Of(c->gameObject());
        rt->setSizeDelta({100, 100});
        c->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
        c->transform()->setPosition(at);
        Image* img = Box("Bar", {0, 0}, {100, 100}, Color::Hex("#FF0000"), c->transform());
        img->raycastTarget = true;
        return c;
    }
};

TEST_F(WorldCanvasTest, DrawsWhereItsPointProjectsAndNeverTakesThePointer) {
    canvas_->gameObject()->SetActive(false);
    Label({2, 3, 0});
    // A flat projection: one world unit is 100 logical pixels from the centre.
    ui().SetWorldToScreen([](Vec3 w, Vec2& s) {
        s = {540 + w.x * 100, 960 + w.y * 100};
        return true;
    });
    Draw();
    EXPECT_GT(PixelAt(740, 1260).r, 200);
    EXPECT_LT(PixelAt(540, 960).r, 60);
    EXPECT_FALSE(ui().PointerOverUi(740, 1260));
}

TEST_F(WorldCanvasTest, MainCameraProjectsByDefault) {
    canvas_->gameObject()->SetActive(false);
    GameObject* camObj = scene().CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    camObj->transform()->setPosition({0, 0, -10});
    Label({0, 0, 0});
    Draw();
    EXPECT_GT(PixelAt(540, 960).r, 200);
    EXPECT_LT(PixelAt(540, 1500).r, 60);

    camObj->transform()->setPosition({0, 0, 10});  // now the label is behind the camera
    Draw();
    EXPECT_LT(PixelAt(540, 960).r, 60);
}

}  // namespace tp::test
