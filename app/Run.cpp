#include "app/Run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/InputLog.h"
#include "app/Simulator.h"
#include "platform/input/PointerInput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace tp {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60;
constexpr long kDefaultHeadlessFrames = 600;

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& j, std::string* error) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            *error = "cannot write " + file.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) *error = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

nlohmann::ordered_json DumpState(GameSession& session, const GameHooks& hooks) {
    nlohmann::ordered_json j;
    j["frame"] = Time::frameCount();
    j["time"] = Time::timeAsDouble();
    j["settings"] = session.settings().ToJson();
    j["match"] = hooks.dumpMatch ? hooks.dumpMatch(session.scene()) : nlohmann::ordered_json::object();
    return j;
}

int RunPlay(const Options& o, const GameHooks& hooks) {
    Log::SetVerbose(o.verbose);
    std::string error;
    if (hooks.loadContent && !hooks.loadContent(o.contentDir, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 3;
    }
    InputLog replay;
    if (!o.replay.empty() && !replay.Load(o.replay, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 2;
    }
    const bool replaying = !o.replay.empty();

    GameSession::Config cfg;
    cfg.dataDir = o.dataDir.empty() ? SettingsStore::DefaultDataDir() : o.dataDir;
    cfg.seed = replaying ? replay.seed : o.seedGiven ? o.seed : ClockSeed();
    cfg.headless = o.headless;
    cfg.cohort = o.cohort;
    cfg.noReward = o.noReward;
    cfg.consent = o.consent;
    if (replaying) {
        // The flags that change the game come from the log.
        if (auto it = replay.flags.find("cohort"); it != replay.flags.end()) cfg.cohort = it->second;
        cfg.noReward = replay.flags.count("noReward") > 0;
        cfg.consent = replay.flags.count("consent") > 0;
    }
    cfg.events = o.events;
    if (replaying) {
        // A replay never touches the player's data: it starts from the recorded settings
        // in memory.
        cfg.dataDir.clear();
        cfg.initialSettings = replay.settings;
    }

    InputLog record;
    record.seed = cfg.seed;
    if (cfg.cohort) record.flags["cohort"] = *cfg.cohort;
    if (cfg.noReward) record.flags["noReward"] = "1";
    if (cfg.consent) record.flags["consent"] = "1";
    if (o.autoplay) record.flags["autoplay"] = "1";
    const bool recording = !o.record.empty();
    const bool autoplay = o.autoplay && !replaying;  // a replay's input is in the log

    Scene::Builder builder = [&](Scene& s) {
        PointerInput& input = s.GetSystem<PointerInput>();
        if (recording)
            input.SetRecorder([&record](int, const PointerEvent& e) {
                if (!record.frames.empty()) record.frames.back().events.push_back(e);
            });
        if (hooks.builder) hooks.builder(s);
        if (autoplay && hooks.autopilot) hooks.autopilot(s);
    };
    GameSession session(cfg, builder);
    if (!session.ok()) {
        std::fprintf(stderr, "tidepush: %s\n", session.error().c_str());
        return 1;
    }
    record.settings = session.initialSettings();

    // Headless: a virtual clock, as fast as the machine goes.
    long frames = o.frames ? *o.frames : o.seconds ? long(*o.seconds / kHeadlessFrame + 0.5) : kDefaultHeadlessFrames;
    if (replaying) frames = long(replay.frames.size());
    for (long i = 0; i < frames; ++i) {
        double dt = replaying ? replay.frames[size_t(i)].dt : kHeadlessFrame;
        if (replaying)
            for (const PointerEvent& e : replay.frames[size_t(i)].events)
                session.scene().GetSystem<PointerInput>().Inject(e);
        if (recording) record.frames.push_back({dt, {}});
        session.Frame(dt, !o.screenshot.empty() && i + 1 == frames);
    }

    int rc = 0;
    nlohmann::ordered_json state = DumpState(session, hooks);
    if (replaying || recording) {
        int winner = hooks.winner ? hooks.winner() : -1;
        std::printf("%s: %ld frames, winner %d, state hash %016llx\n", replaying ? "replay" : "record", frames, winner,
                    (unsigned long long)Fnv1a(state.dump()));
    }
    if (recording && !record.Save(o.record, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        rc = 1;
    }
    if (!o.dumpState.empty() && !WriteJson(o.dumpState, state, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        rc = 1;
    }
    return rc;
}

int RunSim(const Options& o, const GameHooks& hooks) {
    std::string error;
    if (hooks.loadContent && !hooks.loadContent(o.contentDir, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 3;
    }
    (void)hooks;
    std::fprintf(stderr, "tidepush: sim needs the whole game, which this build does not have yet\n");
    return 1;
}

}  // namespace tp
