// The include check: quiet on this tree, one line naming file and line for an
// include that goes up a layer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out;
};

Result Check(const fs::path& root) {
    const std::string cmd = std::string("bash ") + TP_SOURCE_DIR + "/scripts/check_layers.sh '" + root.string() + "' 2>/dev/null";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LayerCheck, TheGameTreeIncludesOnlyDownward) {
    const Result r = Check(TP_SOURCE_DIR);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "");
}

TEST(LayerCheck, AnIncludeUpALayerIsNamedByFileAndLine) {
    const fs::path root = fs::path(::testing::TempDir()) / ("tp_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "core/Levels.h", "#pragma once\n");
    // Allowed: down, sideways within a layer, the platform, the standard library.
    Write(root / "troops/Troop.cpp",
          "#include \"battlefield/Lane.h\"\n#include \"core/Levels.h\"\n#include <vector>\n"
          "#include \"platform/runtime/Ports.h\"\n");
    Write(root / "frontend/GameplayUI.cpp", "#include \"deployment/GridManager.h\"\n");
    EXPECT_EQ(Check(root).code, 0);

    // Wrong: the match reaching the front end; pure data reaching the match core;
    // the platform reaching the game.
    Write(root / "troops/Troop.cpp", "#include \"core/Levels.h\"\n\n  #  include \"frontend/ScoreManager.h\"\n");
    Write(root / "core/UpgradeLevels.cpp", "#include \"match/LevelManager_Game.h\"\n");
    Write(root / "platform/runtime/Scene.cpp", "#include \"core/GameState.h\"\n");
    const Result r = Check(root);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("troops/Troop.cpp:3:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frontend/ScoreManager.h"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("core/UpgradeLevels.cpp:1:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("platform/runtime/Scene.cpp:1:"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("core/Levels.h:"), std::string::npos) << r.out;
    fs::remove_all(root);
}

}  // namespace
