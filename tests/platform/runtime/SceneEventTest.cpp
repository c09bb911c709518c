// Scene events: heard by every listener of the scene, each event its own list (two of
// one signature never mix), emptied at a reload, never heard by another thread's scene.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneEvent.h"

namespace tp {
namespace {

struct Side {
    static inline SceneEvent<int> OnHealth;
    static inline SceneEvent<int> OnIndex;
};

TEST(SceneEvent, ListenersOfTheSceneHearItUntilTheyLeaveOrTheSceneReloads) {
    EXPECT_EQ(Side::OnHealth.Subscribe([](int) {}), 0u);  // no scene: refused
    Scene scene;
    std::vector<int> heard, index;
    EventToken first = Side::OnHealth.Subscribe([&](int h) { heard.push_back(h); });
    Side::OnHealth.Subscribe([&](int h) { heard.push_back(-h); });
    Side::OnIndex.Subscribe([&](int i) { index.push_back(i); });
    Side::OnHealth.Raise(5);
    EXPECT_EQ(heard, (std::vector<int>{5, -5}));
    EXPECT_TRUE(index.empty());
    Side::OnHealth.Unsubscribe(first);
    EXPECT_EQ(first, 0u);
    Side::OnHealth.Raise(6);
    EXPECT_EQ(heard, (std::vector<int>{5, -5, -6}));

    int elsewhere = 0;
    std::thread([&] {
        Scene other;
        Side::OnHealth.Subscribe([&](int) { ++elsewhere; });
        Side::OnHealth.Raise(1);
    }).join();
    EXPECT_EQ(elsewhere, 1);
    EXPECT_EQ(heard.size(), 3u);  // the other thread's raise stayed there

    scene.Load();
    EXPECT_EQ(Side::OnHealth.size(), 0u);
    EXPECT_EQ(Side::OnIndex.size(), 0u);
    Side::OnHealth.Raise(7);
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace tp
