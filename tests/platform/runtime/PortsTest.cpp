// Ports: the null default until filled, the filler's own emptying, and the scene's
// ownership (a reload empties them; another thread's scene never sees them).
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

struct Counter {
    virtual ~Counter() = default;
    virtual int Count() { return 0; }
};
struct Seven : Counter {
    int Count() override { return 7; }
};

TEST(Ports, NullDefaultUntilFilledAndOnlyTheFillerEmptiesIt) {
    EXPECT_EQ(Port<Counter>().Count(), 0);  // no scene at all
    Scene scene;
    Seven a, b;
    EXPECT_EQ(Port<Counter>().Count(), 0);
    FillPort<Counter>(&a);
    EXPECT_EQ(&Port<Counter>(), &a);
    EmptyPort<Counter>(&b);  // not the filler: nothing happens
    EXPECT_EQ(&Port<Counter>(), &a);
    FillPort<Counter>(&b);  // the last filler wins
    EXPECT_EQ(&Port<Counter>(), &b);
    EmptyPort<Counter>(&b);
    EXPECT_EQ(Port<Counter>().Count(), 0);
}

TEST(Ports, BelongToTheSceneOfTheirThreadAndGoAtAReload) {
    Scene scene;
    Seven a;
    FillPort<Counter>(&a);
    int elsewhere = -1;
    std::thread([&] {
        Scene other;
        elsewhere = Port<Counter>().Count();
    }).join();
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(Port<Counter>().Count(), 7);
    scene.Load();
    EXPECT_EQ(Port<Counter>().Count(), 0);
}

}  // namespace
}  // namespace tp
