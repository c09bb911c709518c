#include "UiFixture.h"
#include "platform/render/Display.h"

namespace tp::test {

class UiSystemTest : public UiFixture {};

TEST_F(UiSystemTest, TheFramesDrawPassPutsCanvasesOverTheWorld) {
    Display display(Display::Options{});
    Display::SetCurrent(&display);
    ASSERT_TRUE(display.ok());
    Image* img = Box("Banner", {}, {200, 200}, Color::Hex("#FF0000"));
    img->rectTransform()->setAnchors({0, 1}, {0, 1});  // top-left corner of the frame
    img->rectTransform()->setPivot({0, 1});
    scene().Frame(1.0 / 60, true);
    // Real pixels of the 540 x 960 frame, origin at the top-left.
    EXPECT_EQ(display.ReadPixel(20, 20) >> 8, 0xFF0000u);
    EXPECT_NE(display.ReadPixel(20, 200) >> 8, 0xFF0000u);
    ui().ReleaseTextures();
    Display::SetCurrent(nullptr);
}

}  // namespace tp::test
