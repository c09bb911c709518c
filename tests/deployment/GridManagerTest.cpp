// The lane grid's drop points and its nearest-platform rule.
#include <gtest/gtest.h>

#include <cmath>

#include "deployment/GridManager.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

TEST(LaneGrid, NearestDropPointStrictlyWithinTheSquaredLimit) {
    Scene scene;
    auto* grid = scene.CreateObject("GridManager")->AddComponent<GridManager>();
    const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}};
    struct Case { const char* what; Vec3 at; int expected; };
    const Case cases[] = {
        {"squared distance exactly 8 counts as out of reach", {0, -2, 2}, -1},
        {"7.99 is within", {0, -std::sqrt(7.99f), 0}, 0},
        {"all three axes are measured", {-2, 1.5f, 1.5f}, -1},
        {"the nearer point wins", {3, 0, 0}, 1},
        {"a tie keeps the earlier point", {2, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(grid->GetClosestObject(points, c.at), c.expected) << c.what;
}

TEST(LaneGrid, SetupPicksTheSetForTheLaneCount) {
    struct Case { int lanes; std::vector<float> xs; };
    const Case cases[] = {{1, {0}}, {2, {-2.4f, 2.4f}}, {3, {-2.4f, 2.4f, 0}}, {4, {-2.4f, 2.4f, 0}}};
    for (const Case& c : cases) {
        Scene scene;
        auto* grid = scene.CreateObject("GridManager")->AddComponent<GridManager>();
        auto platform = [&](float x) {
            PlatformClass p;
            p.PlatformObject = scene.CreateObject("LanePlatform");
            p.PlatformObject->transform()->setPosition({x, -6.5f, -1.5f});
            return p;
        };
        grid->PlayerPlatforms1 = {platform(0)};
        grid->PlayerPlatforms2 = {platform(-2.4f), platform(2.4f)};
        grid->PlayerPlatforms3 = {platform(-2.4f), platform(2.4f), platform(0)};
        grid->Setup(c.lanes);
        ASSERT_EQ(grid->platformPositions.size(), c.xs.size()) << c.lanes << " lanes";
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ(grid->platformPositions[i], (Vec3{c.xs[i], GridManager::kDropY, GridManager::kDropZ}))
                << c.lanes << " lanes, point " << i;
    }
}

}  // namespace
}  // namespace tp
