// The small effect behaviours on the authored effects: the upgrade burst's blast and
// its size-up arrow facing the camera, and the win effect's confetti.
#include <gtest/gtest.h>

#include "content/EffectsContent.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"
#include "troops/SizeUpScript.h"

namespace tp {
namespace {

// A scene holding nothing but a camera. The builder captures this object and fills in cam during
// Load, so the fixture must stay where it was constructed.
struct EffectScene {
    Scene scene;
    Camera* cam = nullptr;
    EffectScene() {
        scene.SetBuilder([this](Scene& s) {
            GameObject* go = s.CreateObject("Main Camera");
            go->tag = "MainCamera";
            cam = go->AddComponent<Camera>();
            // The turn of 10 about y matters: with a camera at 0, an arrow that never turned would
            // pass the facing check too.
            go->transform()->setEulerAngles({-62, 10, 0});
        });
        scene.Load();
    }
    // Steps of a fixed sixtieth of a second keep the timing repeatable: 12 frames are 0.2 seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    // Returns the first match, or null. Objects already marked for destruction are passed over
    // although the scene still lists them.
    GameObject* Named(const std::string& name) const {
        for (auto& o : scene.objects())
            if (o->name() == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
};

TEST(EffectsContentTest, TheMergeArrowPopsUpAndFacesTheCameraTippedBack) {
    EffectScene w;
    GameObject* spot = w.scene.CreateObject("Merge");
    EffectsContent::SizeUpMarker(w.scene, spot->transform());
    auto* sizeUp = spot->GetComponentInChildren<SizeUpScript>();
    ASSERT_NE(sizeUp, nullptr);
    sizeUp->m_Camera = w.cam;  // the match core hands over its camera in a match
    w.Frames(2);
    EXPECT_EQ(sizeUp->Anim->GetCurrentStateName(), "Blast");
    const Vec3 e = sizeUp->transform()->eulerAngles();
    // Euler angles read back from 0 to 360, so a tilt of -60 appears as 300.
    EXPECT_NEAR(e.x, 300, 0.01);  // -60
    EXPECT_NEAR(e.y, w.cam->transform()->eulerAngles().y, 0.01);
    const float low = sizeUp->transform()->position().z;
    w.Frames(12);
    EXPECT_LT(sizeUp->transform()->position().z, low - 0.5f);  // up is -z
    // It follows the camera when the camera turns.
    const Vec3 c = w.cam->transform()->localEulerAngles();
    // Only y changes, and a single frame must be enough for the arrow to catch up.
    w.cam->transform()->setLocalEulerAngles({c.x, c.y + 30, c.z});
    w.Frames(1);
    EXPECT_NEAR(sizeUp->transform()->eulerAngles().y, w.cam->transform()->eulerAngles().y, 0.01);
}

TEST(EffectsContentTest, TheWinEffectBurstsIntoConfettiThatFliesApartAndSwitchesItselfOff) {
    EffectScene w;
    GameObject* win = w.scene.CreateObject("WinParticleEffect");
    EffectsContent::WinBurst(win);
    // Switched off before the first frame, so the check below shows that building the effect does
    // not set it off.
    win->SetActive(false);
    w.Frames(2);
    EXPECT_EQ(w.Named("Confetti(Clone)"), nullptr);
    win->SetActive(true);
    w.Frames(3);
    EXPECT_FALSE(win->activeSelf());
    GameObject* confetti = w.Named("Confetti(Clone)");
    ASSERT_NE(confetti, nullptr);
    // The confetti is an object of its own in the scene, so its scraps must go on flying after the
    // win effect has switched itself off.
    const Transform* scrap = confetti->transform()->GetChild(0);
    const float before = Distance(scrap->position(), win->transform()->position());
    w.Frames(20);
    EXPECT_GT(Distance(scrap->position(), win->transform()->position()), before + 0.3f);
}

}  // namespace
}  // namespace tp
