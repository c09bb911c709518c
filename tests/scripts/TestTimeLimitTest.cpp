// Every test the build registers has a time limit, so a test that hangs fails under
// its own name instead of holding the whole run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {

TEST(TestTimeLimit, EveryRegisteredTestHasOne) {
    const std::string cmd = std::string("cd '") + TP_BINARY_DIR + "' && '" + TP_CTEST_BIN + "' --show-only=json-v1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ASSERT_EQ(::pclose(p), 0) << out.substr(0, 400);
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("tests")) << out.substr(0, 400);
    ASSERT_FALSE(j["tests"].empty());
    for (const auto& t : j["tests"]) {
        double limit = 0;
        if (t.contains("properties"))
            for (const auto& prop : t["properties"])
                if (prop.value("name", "") == "TIMEOUT" && prop["value"].is_number()) limit = prop["value"].get<double>();
        EXPECT_GT(limit, 0) << t.value("name", "?") << " has no time limit";
    }
}

}  // namespace
