// Content checking: the build's own content loads; a broken file is named with its field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/LevelTableReader.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// A copy of the build's content folder in a fresh temporary place.
struct ContentCopy {
    fs::path dir = fs::temp_directory_path() / ("tp-content-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(reinterpret_cast<uintptr_t>(this)));
    ContentCopy() {
        fs::create_directories(dir / "data");
        for (const char* f : {"levels_normal.json", "levels_easier.json", "match.json", "screens.json", "troops.json"})
            fs::copy_file(Content::DefaultDir() / "data" / f, dir / "data" / f);
    }
    ~ContentCopy() { fs::remove_all(dir); }
    void Edit(const char* file, const std::function<void(json&)>& change) {
        json j = ReadJson(dir / "data" / file);
        change(j);
        std::ofstream(dir / "data" / file) << j.dump(1);
    }
    void Write(const char* file, const std::string& text) { std::ofstream(dir / "data" / file) << text; }
};

TEST(ContentLoad, BuiltContentLoadsAndGrowsFromOneNarrowLaneToThreeWithWideOnes) {
    std::string error;
    auto c = Content::Read(Content::DefaultDir(), &error);
    ASSERT_TRUE(c) << error;
    for (const LevelData* d : {c->normalLevels.get(), c->easierLevels.get()}) {
        ASSERT_GE(d->m_levelDataList.size(), 20u);
        const Levels& first = d->m_levelDataList.front();
        EXPECT_EQ(first.lane_S, 1);
        EXPECT_EQ(first.numberOfLanes(), 1);
        bool threeWithWide = false;
        for (const Levels& r : d->m_levelDataList) threeWithWide |= r.numberOfLanes() == 3 && r.lane_L > 0;
        EXPECT_TRUE(threeWithWide);
    }
    EXPECT_EQ(c->match.botSequence.size(), 100u);
}

TEST(ContentLoad, BrokenFilesAreNamedWithTheirField) {
    struct Case {
        const char* file;
        std::function<void(ContentCopy&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"levels_normal.json", [](ContentCopy& c) { fs::remove(c.dir / "data" / "levels_normal.json"); },
         "levels_normal.json: cannot be read"},
        {"levels_easier.json", [](ContentCopy& c) { c.Write("levels_easier.json", "{\"upgradeValue_S\": 0.1,"); },
         "levels_easier.json: malformed JSON"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"][3].erase("lane_S"); }); },
         "levels_normal.json: m_levelDataList[3].lane_S: missing"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"][0]["Obstacle_L"] = 1.5; }); },
         "levels_normal.json: m_levelDataList[0].Obstacle_L: expected an integer"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"] = json::array(); }); },
         "levels_normal.json: m_levelDataList: the level table is empty"},
        {"levels_normal.json",
         [](ContentCopy& c) {
             c.Edit("levels_normal.json", [](json& j) {
                 j["m_levelDataList"][0]["Obstacle_M"] = 2;  // one narrow lane offers two spots
                 j["m_levelDataList"][0]["Obstacle_L"] = 1;
             });
         },
         "levels_normal.json: m_levelDataList[0].Obstacle_M: Obstacle_M + Obstacle_L = 3 is more than the 2"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["upgradeValue_M"] = 0; }); },
         "levels_normal.json: upgradeValue_M: must be greater than 0"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["upgradeValue_M"] = 0.15; }); },
         "levels_normal.json: upgradeValue_M: 0.15 adds up inexactly: upgrade 6 would not raise the level; use a "
         "step such as 0.125 or 0.25"},
        {"levels_easier.json",
         [](ContentCopy& c) { c.Edit("levels_easier.json", [](json& j) { j["aiHardRange_Min"] = 9; }); },
         "levels_easier.json: aiHardRange_Min: greater than aiHardRange_Max"},
        {"levels_normal.json",
         [](ContentCopy& c) {
             c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"][2]["lane_L"] = 3; });
         },
         "levels_normal.json: m_levelDataList[2].lane_S: lane_S + lane_M + lane_L must be 1 to 3"},
        {"match.json", [](ContentCopy& c) { c.Edit("match.json", [](json& j) { j["GameManager"]["materials"].erase("BodyM_BOTMat"); }); },
         "match.json: GameManager.materials.BodyM_BOTMat: missing"},
        {"match.json",
         [](ContentCopy& c) { c.Edit("match.json", [](json& j) { j["BOTTemplate"]["troopSequenceShort"][4] = 3; }); },
         "match.json: BOTTemplate.troopSequenceShort[4]: expected a size code 0, 1 or 2"},
        {"troops.json", [](ContentCopy& c) { c.Edit("troops.json", [](json& j) { j["sizes"][1]["mass"] = 0; }); },
         "troops.json: sizes[1].mass: must be positive"},
        {"troops.json",
         [](ContentCopy& c) { c.Edit("troops.json", [](json& j) { std::swap(j["sizes"][0], j["sizes"][2]); }); },
         "troops.json: sizes[0].troopType: expected \"Small\""},
    };
    for (const Case& k : cases) {
        ContentCopy copy;
        k.breakIt(copy);
        std::string error;
        EXPECT_FALSE(Content::Read(copy.dir, &error));
        EXPECT_NE(error.find((copy.dir / "data").string() + "/" + k.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ContentLoad, FailedLoadKeepsTheInstalledContent) {
    std::string error;
    ASSERT_TRUE(Content::Load(Content::DefaultDir(), &error)) << error;
    auto before = Content::Current();
    EXPECT_FALSE(Content::Load("/nonexistent/tidepush-content", &error));
    EXPECT_EQ(Content::Current(), before);
}

}  // namespace
}  // namespace tp
