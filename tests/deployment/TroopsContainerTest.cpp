// The 2D icon strip: three icons drawn from the pool, the front one fully shown,
// and the front going back to the pool when the queue moves on.
#include <gtest/gtest.h>

#include "deployment/TroopUIElement.h"
#include "deployment/TroopsContainer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace tp {
namespace {

TEST(TroopStrip, DrawsThreeFromThePoolAndRecyclesTheFront) {
    Scene scene;
    // A fixed seed makes the icons drawn the same on every run; the checks below hold for
    // whichever kinds come up.
    Random::InitState(3);
    scene.BeginConstruction();
    auto* canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
    GameObject* pool = RectTransform::Create(scene, "Pool", canvas->transform())->gameObject();
    // Three icons are on show at once, so four copies of each kind cover even three equal draws
    // and leave one for the refill. The id matches the position of the name in
    // playerIconsReference.
    for (int id = 0; id < 2; ++id)
        for (int copy = 0; copy < 4; ++copy) {
            GameObject* go = RectTransform::Create(scene, id ? "Medium" : "Small", pool->transform())->gameObject();
            go->AddComponent<Image>();
            go->AddComponent<TroopUIElement>()->troopID = id;
            go->SetActive(false);
        }
    GameObject* strip = RectTransform::Create(scene, "Strip", canvas->transform())->gameObject();
    strip->transform()->setPosition({100, 200, 0});
    auto* container = strip->AddComponent<TroopsContainer>();
    // The pool and the names are filled in before the first frame, which is when the strip draws
    // its icons.
    container->pooledContainer = pool;
    container->playerIconsReference = {"Small", "Medium"};
    scene.EndConstruction();

    scene.Frame(1.0 / 60);
    ASSERT_EQ(container->playerIcons.size(), 3u);
    EXPECT_EQ(container->deployTroopID, container->playerIcons[0]->TroopID());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(container->playerIcons[i]->IsAlive());
        // Icons are laid out from the strip's own position at steps of 120, so x is 100, 220 and
        // 340.
        EXPECT_EQ(container->playerIcons[i]->transform()->position(), (Vec3{100 + 120.0f * float(i), 200, 0}));
    }
    // Twelve frames are 0.2 s, time enough for the front icon to reach full alpha while the one
    // behind it stays at half.
    for (int f = 0; f < 12; ++f) scene.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(container->playerIcons[0]->image->color.a, 1.0f);
    EXPECT_FLOAT_EQ(container->playerIcons[1]->image->color.a, 0.5f);

    // Both pointers are taken before the queue moves, because afterwards index 0 is already the
    // former second icon.
    TroopUIElement* front = container->playerIcons[0];
    TroopUIElement* second = container->playerIcons[1];
    container->UpdateQueue();
    EXPECT_FALSE(front->IsAlive());
    // Being hidden is not enough: the icon must also hang under the pool again.
    EXPECT_EQ(front->transform()->parent(), pool->transform());
    ASSERT_EQ(container->playerIcons.size(), 3u);
    EXPECT_EQ(container->playerIcons[0], second);
    EXPECT_EQ(container->deployTroopID, second->TroopID());
    // No frame is stepped after UpdateQueue, so the new front has to be in place, and its ID
    // published, by the time the call returns.
    EXPECT_EQ(second->transform()->position(), (Vec3{100, 200, 0}));
}

}  // namespace
}  // namespace tp
