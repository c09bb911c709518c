#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/InputLog.h"
#include "app/Run.h"
#include "platform/input/Input.h"
#include "platform/input/PointerInput.h"
#include "platform/runtime/Random.h"
#include "platform/settings/PlayerPrefs.h"

namespace tp {
namespace {
namespace fs = std::filesystem;

// Counts presses in the top half; the score depends on every event and the seed.
class Counter : public Component {
public:
    void Update() override {
        if (Input::GetMouseButtonDown(0))
            PlayerPrefs::SetInt("Score", (PlayerPrefs::GetInt("Score") * 3 + (Input::mousePosition().y > 960) +
                                              Random::Range(0, 2)) % 1000003);
    }
};
// Presses somewhere random now and then, through the pointer path. Like any
// autopilot it draws from its own random engine: the game's stream must be the same
// whether the input came from a person, the autopilot or a replay.
class Presser : public Component {
public:
    std::mt19937 rng{3};
    void Update() override {
        if (rng() % 10 == 0) {
            auto& in = scene()->GetSystem<PointerInput>();
            float y = float(rng() % 1920);
            in.Inject({PointerEvent::Kind::Down, 10, y});
            in.Inject({PointerEvent::Kind::Up, 10, y});
        }
    }
};

GameHooks ToyHooks() {
    GameHooks h;
    h.builder = [](Scene& s) { s.CreateObject("Counter")->AddComponent<Counter>(); };
    h.autopilot = [](Scene& s, uint64_t, bool) { s.CreateObject("Presser")->AddComponent<Presser>(); };
    return h;
}

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(RecordReplayTest, ReplayReachesTheSameFinalState) {
    fs::path dir = fs::temp_directory_path() / ("tp-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
        // Progress from before the recording must be part of what is replayed.
        std::ofstream(dir / "data" / "settings.json") << R"({"ints":{"Score":5},"floats":{},"strings":{}})";
    }
    std::vector<std::string> rec = {"tidepush",  "--headless", "--autoplay", "--seed", "11",        "--frames", "240",
                                    "--data-dir", (dir / "data").string(), "--record", (dir / "log.json").string(),
                                    "--dump-state", (dir / "a.json").string()};
    Options o;
    ASSERT_EQ(ParseOptions(rec, o), "");
    ASSERT_EQ(RunPlay(o, ToyHooks()), 0);

    std::vector<std::string> rep = {"tidepush", "--headless", "--replay", (dir / "log.json").string(),
                                    "--dump-state", (dir / "b.json").string()};
    ASSERT_EQ(ParseOptions(rep, o), "");
    ASSERT_EQ(RunPlay(o, ToyHooks()), 0);

    auto a = ReadJson(dir / "a.json"), b = ReadJson(dir / "b.json");
    EXPECT_GT(a["settings"]["Score"].get<int>(), 5);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["frames"], 240);
    // The replay left the player's own data alone.
    auto stored = ReadJson(dir / "data" / "settings.json");
    EXPECT_EQ(stored["ints"]["Score"], a["settings"]["Score"]);

    // A log from another version of the game, or no log at all, is refused in one line.
    auto log = ReadJson(dir / "log.json");
    log["game"] = "0.0.1-other";
    std::ofstream(dir / "other.json") << log.dump();
    for (const char* f : {"other.json", "missing.json"}) {
        std::string cmd = std::string(TP_TIDEPUSH_BIN) + " --headless --replay " + (dir / f).string() + " 2>" +
                          (dir / "err.txt").string();
        int rc = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(rc), 2) << f;
        std::ifstream err(dir / "err.txt");
        std::string line, extra;
        std::getline(err, line);
        EXPECT_NE(line.find(f), std::string::npos) << line;
        EXPECT_FALSE(std::getline(err, extra)) << "one line only";
    }
    fs::remove_all(dir);
}

TEST(RecordReplayTest, BadLogsAreRefusedWithTheFileNamed) {
    fs::path f = fs::temp_directory_path() / ("tp-badlog-" + std::to_string(::getpid()) + ".json");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "is not JSON"},
        {R"({"format":"other","version":1})", "is not an input log"},
        {R"({"format":"tidepush-input","version":1,"seed":1,"frames":[[0.01,[[7,1,1]]]]})", "bad event kind"},
        {R"({"format":"tidepush-input","version":1,"seed":1,"frames":[[-1]]})", "bad frame time"},
    };
    for (auto& [text, want] : cases) {
        std::ofstream(f) << text;
        InputLog log;
        std::string err;
        EXPECT_FALSE(log.Load(f, &err));
        EXPECT_NE(err.find(f.string()), std::string::npos) << err;
        EXPECT_NE(err.find(want), std::string::npos) << err;
    }
    fs::remove(f);
}

}  // namespace
}  // namespace tp
