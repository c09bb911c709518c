#include "app/Run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <variant>

#include "app/AdOverlayView.h"
#include "app/GameSession.h"
#include "app/GameSim.h"
#include "app/InputLog.h"
#include "app/Simulator.h"
#include <SDL.h>

#include "platform/input/PointerInput.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/settings/AtomicFile.h"

namespace tp {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60;
constexpr long kDefaultHeadlessFrames = 600;

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& j, std::string* error) {
    std::string why;
    if (AtomicFile::Write(file, j.dump(2) + "\n", why, 0644)) return true;
    *error = "cannot write " + file.string() + " (" + why + ")";
    return false;
}

}  // namespace

nlohmann::ordered_json DumpState(GameSession& session, const GameHooks& hooks) {
    nlohmann::ordered_json j;
    // Every key in the store, flat: ints and floats as numbers, strings as strings.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    // Keys() is in key order without repeats: append, rather than let ordered_json
    // search the object for every key.
    auto& members = settings.get_ref<nlohmann::ordered_json::object_t&>();
    for (const auto& e : session.settings().Keys())
        std::visit([&](const auto& v) { members.Container::emplace_back(e.key, v); }, e.value);
    j["settings"] = std::move(settings);
    j["match"] = hooks.dumpMatch ? hooks.dumpMatch(session.scene()) : nlohmann::ordered_json::object();
    j["frames"] = Time::frameCount();
    j["gameSeconds"] = Time::timeAsDouble();
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", (unsigned long long)Fnv1a(j.dump()));
    j["stateHash"] = hash;
    return j;
}

int RunAccessorySheet(const Options& o, const GameHooks& hooks) {
    Display::Options dopt;
    dopt.headless = true;
    dopt.keepLastFrame = true;
    dopt.width = 1080;  // the full frame, so small pieces can be judged
    dopt.height = 1920;
    Display display(dopt);
    if (!display.ok()) {
        std::fprintf(stderr, "tidepush: cannot draw offscreen: %s\n", display.error().c_str());
        return 1;
    }
    Display::SetCurrent(&display);
    struct ResetDisplay { ~ResetDisplay() { Display::SetCurrent(nullptr); } } resetDisplay;
    GameSession::Config cfg;  // in memory: the sheet touches no saved data
    cfg.seed = 1;
    GameSession session(cfg, [&](Scene& s) {
        s.GetSystem<RenderSystem>();
        if (hooks.accessorySheet) hooks.accessorySheet(s);
    });
    if (!session.ok()) {
        std::fprintf(stderr, "tidepush: %s\n", session.error().c_str());
        return 1;
    }
    for (int i = 0; i < 3; ++i) session.Frame(kHeadlessFrame, i == 2);
    if (!display.SaveScreenshot(o.accessorySheet.string())) {
        std::fprintf(stderr, "tidepush: cannot write the accessory sheet %s: %s\n", o.accessorySheet.string().c_str(),
                     display.error().c_str());
        return 1;
    }
    return 0;
}

int RunPlay(const Options& o, const GameHooks& hooks) {
    Log::SetVerbose(o.verbose);
    std::string error;
    if (hooks.loadContent && !hooks.loadContent(o.contentDir, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 3;
    }
    if (!o.accessorySheet.empty()) return RunAccessorySheet(o, hooks);
    InputLog replay;
    if (!o.replay.empty() && !replay.Load(o.replay, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 2;
    }
    const bool replaying = !o.replay.empty();
    if (replaying && replay.gameVersion != TP_VERSION) {
        std::fprintf(stderr, "tidepush: %s was recorded by tidepush %s; this is %s\n", o.replay.string().c_str(),
                     replay.gameVersion.empty() ? "(unknown)" : replay.gameVersion.c_str(), TP_VERSION);
        return 2;
    }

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
    record.gameVersion = TP_VERSION;
    if (cfg.cohort) record.flags["cohort"] = *cfg.cohort;
    if (cfg.noReward) record.flags["noReward"] = "1";
    if (cfg.consent) record.flags["consent"] = "1";
    if (o.autoplay) record.flags["autoplay"] = "1";
    const bool recording = !o.record.empty();
    const bool autoplay = o.autoplay && !replaying;  // a replay's input is in the log

    // The window, or an offscreen picture when headless.
    Display::Options dopt;
    dopt.headless = o.headless;
    dopt.keepLastFrame = !o.screenshot.empty();
    Display display(dopt);
    if (!display.ok()) {
        if (o.headless)
            std::fprintf(stderr, "tidepush: cannot draw offscreen: %s\n", display.error().c_str());
        else
            std::fprintf(stderr, "tidepush: cannot open a window (%s); try --headless --autoplay --seconds 60\n",
                         display.error().c_str());
        return 1;
    }
    Display::SetCurrent(&display);
    struct ResetDisplay { ~ResetDisplay() { Display::SetCurrent(nullptr); } } resetDisplay;

    Scene::Builder builder = [&](Scene& s) {
        s.GetSystem<RenderSystem>();
        PointerInput& input = s.GetSystem<PointerInput>();
        if (recording)
            input.SetRecorder([&record](int, const PointerEvent& e) {
                if (!record.frames.empty()) record.frames.back().events.push_back(e);
            });
        if (hooks.builder) hooks.builder(s);
        if (o.accessory && hooks.forceAccessory) hooks.forceAccessory(s, *o.accessory);
        if (!o.headless)
            if (auto* local = dynamic_cast<LocalPublisherSdk*>(&PublisherSdk::Instance()))
                s.CreateObject("AdOverlay")->AddComponent<AdOverlayView>()->sdk = local;
        if (autoplay && hooks.autopilot) hooks.autopilot(s, cfg.seed * 0x9E3779B97F4A7C15ull + 1);
    };
    if (o.level && !replaying) {
        // The stored level must be in place before the scene loads: set it through the
        // store of the data directory first.
        GameSession pre(cfg, [](Scene&) {});
        if (!pre.ok()) {
            std::fprintf(stderr, "tidepush: %s\n", pre.error().c_str());
            return 1;
        }
        pre.settings().SetInt("CurrentLevel", *o.level - 1);
    }
    GameSession session(cfg, builder);
    if (!session.ok()) {
        std::fprintf(stderr, "tidepush: %s\n", session.error().c_str());
        return 1;
    }
    record.settings = session.initialSettings();

    long frames = o.frames ? *o.frames : -1;
    if (replaying) frames = long(replay.frames.size());
    const double seconds = o.seconds ? *o.seconds : o.headless && frames < 0 ? kDefaultHeadlessFrames * kHeadlessFrame : -1;
    auto input = [&]() -> PointerInput& { return session.scene().GetSystem<PointerInput>(); };
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double played = 0;
    bool quit = false;
    long i = 0;
    for (; !quit && (frames < 0 || i < frames); ++i) {
        double dt = kHeadlessFrame;
        if (!o.headless) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) quit = true;
                else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input().SetFocused(false);
                else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input().SetFocused(true);
                else if (!replaying) {
                    // The UI's text field gets keys and typed text; the pointer goes its way.
                    if (auto* ui = session.scene().FindSystem<UiSystem>(); ui && ui->HandleSdlEvent(e)) continue;
                    input().FeedSdlEvent(e);
                }
            }
            if (quit) break;
            // Without vsync, hold the frame rate at the target.
            const double target = 1.0 / std::max(1, Time::targetFrameRate());
            for (;;) {
                Uint64 now = SDL_GetPerformanceCounter();
                dt = double(now - last) / double(freq);
                if (dt >= target * 0.95) { last = now; break; }
                SDL_Delay(Uint32(std::max(0.0, (target - dt) * 1000 - 1)));
            }
        }
        if (replaying) {
            dt = replay.frames[size_t(i)].dt;
            for (const PointerEvent& e : replay.frames[size_t(i)].events) input().Inject(e);
        }
        if (recording) record.frames.push_back({dt, {}});
        const bool lastFrame = (frames >= 0 && i + 1 == frames) || (seconds > 0 && played + dt >= seconds - 1e-9);
        session.Frame(dt, !o.headless || (lastFrame && !o.screenshot.empty()));
        played += dt;
        if (seconds > 0 && played >= seconds - 1e-9) { ++i; break; }
    }
    frames = i;
    if (!o.screenshot.empty() && !display.SaveScreenshot(o.screenshot.string())) {
        std::fprintf(stderr, "tidepush: cannot write the screenshot %s: %s\n", o.screenshot.string().c_str(),
                     display.error().c_str());
        return 1;
    }

    int rc = 0;
    nlohmann::ordered_json state = DumpState(session, hooks);
    if (replaying || recording) {
        int winner = hooks.winner ? hooks.winner() : -1;
        std::printf("%s: %ld frames, winner %d, state hash %s\n", replaying ? "replay" : "record", frames, winner,
                    state["stateHash"].get<std::string>().c_str());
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
    Log::SetVerbose(false);
    Log::SetEcho(o.verbose);  // thousands of matches: their diagnostic lines would drown the table
    const bool tty = isatty(fileno(stderr));
    auto progress = [tty](int done, int total) {
        if (tty) std::fprintf(stderr, "\rsim: %d/%d matches", done, total), std::fflush(stderr);
    };
    SimSummary sum = Simulate(o.sim, o.seedGiven ? o.seed : 1, [&hooks] { return std::make_unique<GameSim>(hooks); },
                              progress);
    if (tty) std::fprintf(stderr, "\r%40s\r", "");
    std::fputs(FormatSummary(sum, o.sim.json).c_str(), stdout);
    return 0;
}

}  // namespace tp
