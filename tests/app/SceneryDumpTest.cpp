// A headless autoplay match on a level with obstacles: the state dump shows each
// lane's visible tiles and the obstacles wearing down and breaking under the troops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tp {
namespace {
namespace fs = std::filesystem;

// Runs the game binary three times on one level with one seed, stopping at 2, 14 and 30 seconds,
// and compares the JSON dumps as moments of a single match. That comparison holds only while level
// and seed fix how the match plays out.
TEST(SceneryDump, ObstaclesWearAndBreakInAnAutoplayedMatch) {
    const fs::path dir = fs::temp_directory_path() / ("tp-scenery-dump-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // The first level of the table on three narrow lanes with three obstacles.
    int level = 0, previousMax = 0;
    {
        std::ifstream in(fs::path(TP_SOURCE_DIR) / "content/data/levels_normal.json");
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& row : table["m_levelDataList"]) {
            if (row["lane_S"] == 3 && row["Obstacle_M"].get<int>() + row["Obstacle_L"].get<int>() == 3) {
                // A row stores just its last level, so it starts one past the previous row's:
                // after a maxLevel of 7, the next row begins at 8.
                level = previousMax + 1;
                break;
            }
            // Updated after the check, so a matching row still sees its predecessor's value.
            previousMax = row["maxLevel"].get<int>();
        }
    }
    ASSERT_GT(level, 0) << "no level on three narrow lanes with three obstacles";
    auto dumpAt = [&](int seconds) {
        const fs::path out = dir / ("at" + std::to_string(seconds) + ".json");
        const std::string cmd = std::string(TP_TIDEPUSH_BIN) + " --headless --autoplay --level " + std::to_string(level) +
                                " --seed 5 --seconds " + std::to_string(seconds) + " --data-dir " +
                                (dir / "data").string() + " --dump-state " + out.string() + " >/dev/null 2>&1";
        // EXPECT, because ASSERT's bare return would not compile in a lambda returning a value; if
        // no dump was written, the parse below throws.
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
        std::ifstream in(out);
        return nlohmann::json::parse(in)["match"];
    };
    const auto start = dumpAt(2), early = dumpAt(14), later = dumpAt(30);
    ASSERT_EQ(early["lanes"].size(), 3u);
    for (const auto& lane : early["lanes"]) {
        EXPECT_EQ(lane["row"], lane["index"]);
        EXPECT_EQ(lane["tiles"], nlohmann::json::array({3, 7}));
    }
    // Sizes come first: indexing a const JSON array past its end is undefined.
    ASSERT_EQ(early["obstacles"].size(), 3u);
    ASSERT_EQ(later["obstacles"].size(), 3u);
    ASSERT_EQ(start["obstacles"].size(), 3u);
    int wearing = 0, broken = 0;
    for (size_t i = 0; i < 3; ++i) {
        const auto& a = early["obstacles"][i];
        const auto& b = later["obstacles"][i];
        EXPECT_TRUE(a["active"].get<bool>());
        EXPECT_LE(b["durability"].get<double>(), a["durability"].get<double>());
        EXPECT_EQ(a["y"], start["obstacles"][i]["y"]);
        // The comparison adds 0 or 1, so wearing counts obstacles, not damage.
        wearing += a["durability"].get<double>() < start["obstacles"][i]["durability"].get<double>();
        // All three were active at 14 seconds, so a break counted here happened between 14 and 30.
        if (!b["active"].get<bool>()) {
            ++broken;
            EXPECT_LE(b["durability"].get<double>(), 0);
        }
    }
    EXPECT_GE(wearing, 1);
    EXPECT_GE(broken, 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
