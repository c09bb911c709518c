#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace {

// The libraries the dynamic loader maps for one run of the program (at start and by
// dlopen), as its own log names them.
std::string LoadedLibraries(const std::string& args) {
    const std::string cmd = "LD_DEBUG=files " + std::string(TP_TIDEPUSH_BIN) + " " + args + " 2>&1 >/dev/null";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The drawing, font, sound and picture libraries (and the sixty they bring) open at the
// first call that needs them: runs that draw nothing start without them.
TEST(StartLibraries, RunsThatDrawNothingMapNoDrawingLibrary) {
    char dir[] = "/tmp/tp-libs-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string d = dir;
    struct Case {
        std::string args;
        bool draws;
    };
    const Case cases[] = {
        {"--version", false},
        {"sim --matches 1 --level 1", false},
        {"--headless --frames 2 --seed 1 --data-dir " + d + "/a", false},
        {"--headless --frames 2 --seed 1 --data-dir " + d + "/b --screenshot " + d + "/shot.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string log = LoadedLibraries(c.args);
        ASSERT_NE(log.find("libbox2d"), std::string::npos) << "the loader's log is read";
        EXPECT_EQ(log.find("libSDL2-2.0.so") != std::string::npos, c.draws);
        EXPECT_EQ(log.find("libSDL2_ttf") != std::string::npos, c.draws);
        EXPECT_EQ(log.find("libX11") != std::string::npos, c.draws);
    }
    EXPECT_TRUE(std::filesystem::exists(d + "/shot.png"));
    std::filesystem::remove_all(d);
}

}  // namespace
