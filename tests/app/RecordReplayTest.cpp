#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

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
        // With score 5, a press at y 1000 and a draw of 1, the score becomes 5 * 3 + 1 + 1 = 17.
        // Tripling makes the order of presses count, and the modulus keeps the next product near
        // three million at most, well inside an int. The draw happens on a press alone, so a lost
        // press also shifts the random stream.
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
    h.autopilot = [](Scene& s, uint64_t, const PlayerModel&) { s.CreateObject("Presser")->AddComponent<Presser>(); };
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
    // Links planted under the old fixed temporary names must not redirect the writes.
    std::ofstream(dir / "victim") << "keep";
    for (const char* planted : {"log.json.tmp", "a.json.tmp"}) fs::create_symlink(dir / "victim", dir / planted);
    Options o;
    ASSERT_EQ(ParseOptions(rec, o), "");
    ASSERT_EQ(RunPlay(o, ToyHooks()), 0);
    {
        std::ifstream victim(dir / "victim");
        std::string kept;
        victim >> kept;
        EXPECT_EQ(kept, "keep");
    }

    std::vector<std::string> rep = {"tidepush", "--headless", "--replay", (dir / "log.json").string(),
                                    "--dump-state", (dir / "b.json").string()};
    // Neither the seed nor the frame count is given, so both have to come from the log. Parsing
    // into the same o relies on ParseOptions dropping the first command's values: a leftover
    // --record would name the very log being read.
    ASSERT_EQ(ParseOptions(rep, o), "");
    ASSERT_EQ(RunPlay(o, ToyHooks()), 0);

    auto a = ReadJson(dir / "a.json"), b = ReadJson(dir / "b.json");
    // Above 5 means presses were counted on top of the earlier progress; two runs that did nothing
    // would compare equal as well.
    EXPECT_GT(a["settings"]["Score"].get<int>(), 5);
    // The player's stored score has moved on from 5 by now. With the same presses and draws,
    // different starting scores end differently (3 and 1000003 share no factor), so equality needs
    // the starting settings kept in the log.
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
    const std::string head = R"({"format":"tidepush-input","version":1,)";
    const auto withFrames = [&](const std::string& frames) { return head + R"("seed":1,"frames":)" + frames + "}"; };
    std::string tooLong = "[";
    for (size_t i = 0; i <= InputLog::kMaxFrames; ++i) tooLong += i ? ",[0]" : "[0]";
    tooLong += "]";
    std::string crowded = "[[0.01,[";
    for (size_t i = 0; i <= InputLog::kMaxEventsPerFrame; ++i) crowded += i ? ",[1,5,5]" : "[1,5,5]";
    crowded += "]]]";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "is not JSON"},
        {R"({"format":"other","version":1})", "is not an input log"},
        {R"([1, 2])", "is not an input log"},
        {withFrames("[[0.01,[[7,1,1]]]]"), "bad event kind"},
        {withFrames("[[0.01,[[1e20,1,1]]]]"), "bad event kind"},
        {withFrames("[[0.01,[[0.5,1,1]]]]"), "bad event kind"},
        {withFrames("[[0.01,[[0,1e30,1]]]]"), "bad event position"},
        {withFrames("[[0.01,[[0,1]]]]"), "\"frames\"[0]: expected an event"},
        {withFrames("[[-1]]"), "bad frame time"},
        {withFrames("[[0.01],[0.02,[],5]]"), "\"frames\"[1]: expected [dt]"},
        {withFrames("[[1e400]]"), "is not JSON (number overflow"},
        {withFrames(R"({"0":[0.01]})"), "bad \"frames\" field (not a list)"},
        {withFrames("[[0.01]"), "is not JSON"},
        {withFrames(tooLong), "has more than 1000000 frames"},
        {withFrames(crowded), "more than 64 events"},
        {head + R"("seed":-5,"frames":[]})", "bad \"seed\""},
        {head + R"("seed":1e20,"frames":[]})", "bad \"seed\""},
        {head + R"("seed":1})", "no \"frames\""},
        {head + R"("seed":1,"flags":{"cohort":5},"frames":[]})", "bad \"flags\""},
        {head + R"("seed":1,"settings":{"ints":{"CurrentLevel":9999999999}},"frames":[]})",
         "bad \"settings\" field (\"ints\".\"CurrentLevel\" cannot be a setting)"},
        {head + R"("seed":1,"settings":{"floats":{"Prefs_Power_Small_Multiplier":1e300}},"frames":[]})",
         "bad \"settings\""},
        // A key of 100,000 bytes is quoted cut.
        {head + R"("seed":1,"flags":{")" + std::string(100000, 'k') + R"(":5},"frames":[]})",
         "kkkkkkkk...\" (100000 bytes) is not a text)"},
    };
    for (auto& [text, want] : cases) {
        SCOPED_TRACE(want);
        std::ofstream(f) << text;
        InputLog log;
        std::string err;
        EXPECT_FALSE(log.Load(f, &err));
        EXPECT_NE(err.find(f.string()), std::string::npos) << err;
        EXPECT_NE(err.find(want), std::string::npos) << err.substr(0, 400);
        EXPECT_LT(err.size(), 400u);
        EXPECT_TRUE(log.frames.empty());
    }
    // The smallest good log: no flags, no settings (the run began from none), one frame.
    {
        std::ofstream(f) << withFrames("[[0.5,[[2,-3,7.25]]]]");
        InputLog log;
        std::string err;
        ASSERT_TRUE(log.Load(f, &err)) << err;
        EXPECT_EQ(log.settings, nlohmann::json::object());
        ASSERT_EQ(log.frames.size(), 1u);
        ASSERT_EQ(log.frames[0].events.size(), 1u);
        EXPECT_EQ(log.frames[0].events[0].kind, PointerEvent::Kind::Up);
        EXPECT_EQ(log.frames[0].events[0].y, 7.25f);
    }
    // A FIFO in the log's place is refused at once rather than waited on.
    fs::remove(f);
    ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    InputLog log;
    std::string err;
    EXPECT_FALSE(log.Load(f, &err));
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    fs::remove(f);
}

}  // namespace
}  // namespace tp
