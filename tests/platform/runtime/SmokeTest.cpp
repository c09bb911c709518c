/*
 * Loads an empty scene and runs three frames without failing.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Scene.h"

TEST(RuntimeSmoke, EmptySceneRunsFrames) {
    tp::Scene scene;
    scene.Load();
    for (int i = 0; i < 3; ++i) scene.Frame(1.0 / 60);
    SUCCEED();
}
