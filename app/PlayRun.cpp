#include "app/PlayRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/runtime/SdlLibrary.h"

#include "app/AdOverlayView.h"
#include "app/PauseCard.h"
#include "app/Run.h"
#include "content/SoundBank.h"
#include "content/Strings.h"
#include "core/Globals.h"
#if TP_HAVE_MIXER
#include "platform/audio/MixerAudio.h"
#endif
#include "platform/input/PointerInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/FileText.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/settings/AtomicFile.h"
#include "platform/settings/DataDirLock.h"
#include "platform/ui/UiSystem.h"

namespace tp {
namespace {

// Without a window there is no clock to follow: each frame advances by this fixed step, however
// fast the machine computes it.
constexpr double kHeadlessFrame = 1.0 / 60;
// Used when a headless run names neither frames nor seconds: 600 frames of 1/60 s make 10 seconds
// of play.
constexpr long kDefaultHeadlessFrames = 600;
constexpr const char* kLogFileName = "tidepush.log";
constexpr long kLogFileBytes = 1 << 20;  // and one older copy, tidepush.log.1

// Gives a differing seed to runs that name none. Configure copies the seed in use into record_, so
// a recorded run can still be repeated.
uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Writes indented JSON with a closing newline. `error` is filled in on failure alone and must not
// be null.
bool WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& j, std::string* error) {
    std::string why;
    if (AtomicFile::Write(file, j.dump(2) + "\n", why, 0644)) return true;
    *error = "cannot write " + file.string() + " (" + why + ")";
    return false;
}

}  // namespace

PlayRun::PlayRun(Options options, GameHooks hooks) : o_(std::move(options)), hooks_(std::move(hooks)) {}

// The order matters. The session goes first, while the display and audio that its scene was built
// on still exist and `this`, captured by the scene builder, is still whole. The previous audio
// instance is put back before ours is destroyed, so Audio::Instance() does not refer to a dead
// object. The current display is cleared if it is still this one.
PlayRun::~PlayRun() {
    session_.reset();
    if (logFileSet_) Log::SetFile("");
    if (audio_) Audio::SetInstance(previousAudio_);
    audio_.reset();
    if (display_ && Display::Current() == display_.get()) Display::SetCurrent(nullptr);
}

PointerInput& PlayRun::input() { return session_->scene().GetSystem<PointerInput>(); }

std::optional<int> PlayRun::Configure() {
    const Options& o = o_;
    Log::SetVerbose(o.verbose);
    std::string error;
    if (hooks_.loadContent && !hooks_.loadContent(o.contentDir, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 3;
    }
    if (!o.replay.empty() && !replay_.Load(o.replay, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        return 2;
    }
    replaying_ = !o.replay.empty();
    if (replaying_ && replay_.gameVersion != TP_VERSION) {
        std::fprintf(stderr, "tidepush: %s was recorded by tidepush %s; this is %s\n", o.replay.string().c_str(),
                     replay_.gameVersion.empty() ? "(unknown)" : replay_.gameVersion.c_str(), TP_VERSION);
        return 2;
    }

    GameSession::Config& cfg = cfg_;
    cfg.dataDir = o.dataDir.empty() ? SettingsStore::DefaultDataDir() : o.dataDir;
    cfg.seed = replaying_ ? replay_.seed : o.seedGiven ? o.seed : ClockSeed();
    // The game's diagnostics go to its log beside the save, not to the terminal.
    std::filesystem::path prefsFrom = replaying_ || inMemory_ ? std::filesystem::path() : cfg.dataDir;
    if (!replaying_ && !inMemory_ && !cfg.dataDir.empty()) {
        // Made private here, before the log: the store would make it 0700 too, but only
        // after this had made it with the umask's mode.
        SettingsStore::CreateDataDir(cfg.dataDir);
        std::string why;
        const DataDirLock::Result lock = lock_.Take(cfg.dataDir, &why);
        if (lock == DataDirLock::Result::Taken) {
            // Two games saving into one folder would each overwrite the other's progress:
            // this one plays from what is saved now and keeps its own changes in memory.
            Log::Problem("another tidepush is using " + cfg.dataDir.string() +
                         "; this one plays from its saved progress without saving");
            std::string text;
            if (FileText::Read(cfg.dataDir / SettingsStore::kFileName, SettingsStore::kMaxFileBytes, text) ==
                FileText::Status::Ok)
                cfg.initialSettings = nlohmann::json::parse(text, nullptr, false);
            if (!cfg.initialSettings.is_object()) cfg.initialSettings = nlohmann::json();
            cfg.dataDir.clear();
        } else {
            logFileSet_ = Log::SetFile((cfg.dataDir / kLogFileName).string(), kLogFileBytes);
            if (lock == DataDirLock::Result::Failed) Log::Error("data folder not locked: " + why);
        }
    }
    cfg.headless = o.headless;
    cfg.cohort = o.cohort;
    cfg.noReward = o.noReward;
    cfg.consent = o.consent;
    if (replaying_) {
        // The flags that change the game come from the log.
        if (auto it = replay_.flags.find("cohort"); it != replay_.flags.end()) cfg.cohort = it->second;
        cfg.noReward = replay_.flags.count("noReward") > 0;
        cfg.consent = replay_.flags.count("consent") > 0;
    }
    cfg.events = o.events;
    if (inMemory_) {
        cfg.dataDir.clear();
        cfg.initialSettings = memorySettings_;
    }
    // The window's ways with advertisements (they wait for their close button, drawn
    // over the game) in a headless run too: the monkey's runs walk them.
    const bool windowPaths = o.windowPaths || (replaying_ && replay_.flags.count("windowPaths") > 0);
    if (windowPaths) cfg.headless = false;
    if (replaying_) {
        // A replay never touches the player's data: it starts from the recorded settings
        // in memory.
        cfg.dataDir.clear();
        cfg.initialSettings = replay_.settings;
    }

    record_.seed = cfg.seed;
    record_.gameVersion = TP_VERSION;
    if (cfg.cohort) record_.flags["cohort"] = *cfg.cohort;
    if (cfg.noReward) record_.flags["noReward"] = "1";
    if (cfg.consent) record_.flags["consent"] = "1";
    if (o.autoplay) record_.flags["autoplay"] = "1";
    if (o.autoplay && o.autoplayVideos) record_.flags["autoplayVideos"] = "1";
    if (windowPaths) record_.flags["windowPaths"] = "1";
    if (inMemory_) record_.flags["monkey"] = "1";  // its replay keeps the monkey's watch
    recording_ = !o.record.empty() || inMemory_;
    autoplay_ = o.autoplay && !replaying_;  // a replay's input is in the log

    // A replay never touches the player's data, the desktop settings included.
    prefsDir_ = replaying_ || inMemory_ ? std::filesystem::path() : cfg.dataDir;
    prefs_ = DesktopPrefs::Load(prefsFrom);
    if (inMemory_) {
        prefs_.language = memoryLanguage_;
        prefs_.pauseOnFocusLoss = memoryFocusPause_;
    }
    if (replaying_) {
        // The desktop settings that change what the input does, as they were.
        if (auto it = replay_.flags.find("lang"); it != replay_.flags.end()) prefs_.language = it->second;
        if (auto it = replay_.flags.find("focusPause"); it != replay_.flags.end()) prefs_.pauseOnFocusLoss = it->second == "1";
    }
    // The texts' language: the command line's for this run, else the one the player
    // chose in the settings, else (as it stands) the system's.
    if (auto l = lang::FromName(o.lang); l && !replaying_) lang::Set(*l);
    else if (auto p = lang::FromName(prefs_.language)) lang::Set(*p);
    record_.flags["lang"] = lang::Name(lang::Current());
    record_.flags["focusPause"] = prefs_.pauseOnFocusLoss ? "1" : "0";

    // The window, or an offscreen picture when headless. A window comes back where
    // and as it was left unless the command line says otherwise.
    Display::Options dopt;
    dopt.headless = o.headless;
    dopt.keepLastFrame = !o.screenshot.empty();
    if (!o.headless) {
        const DesktopPrefs::Window& w = prefs_.window;
        // A kept size is fitted to the screen it opens on; the command line's is as asked.
        if (w.width >= 100 && w.height >= 100) dopt.width = w.width, dopt.height = w.height, dopt.fitToScreen = true;
        dopt.placed = w.placed, dopt.x = w.x, dopt.y = w.y;
        dopt.fullscreen = w.fullscreen || o.fullscreen;
    }
    if (o.width > 0 && o.height > 0) dopt.width = o.width, dopt.height = o.height, dopt.fitToScreen = false;
    if (windowWidth_ > 0 && windowHeight_ > 0) dopt.width = windowWidth_, dopt.height = windowHeight_, dopt.fitToScreen = false;
    display_ = std::make_unique<Display>(dopt);
    // A window manager places a new window's frame where the client area was asked
    // for, so a kept place would creep by the title bar's height on every start: once
    // the frame is known, the window is moved to the exact place it was left at.
    if (!o.headless && dopt.placed && !dopt.fullscreen) placeWanted_ = {dopt.x, dopt.y};
    if (!display_->ok()) {
        if (o.headless)
            std::fprintf(stderr, "tidepush: cannot draw offscreen: %s\n", display_->error().c_str());
        else
            std::fprintf(stderr, "tidepush: cannot open a window (%s); try --headless --autoplay --seconds 60\n",
                         display_->error().c_str());
        return 1;
    }
    Display::SetCurrent(display_.get());
    if (int askedW = 0, askedH = 0; display_->fitted(&askedW, &askedH) && display_->window()) {
        // Said once: the fitted size is kept at once, so the next start opens as it is.
        SDL_GetWindowSize(display_->window(), &prefs_.window.width, &prefs_.window.height);
        Log::Problem("the kept window size " + std::to_string(askedW) + "x" + std::to_string(askedH) +
                     " does not fit the screen; the window opens at " + std::to_string(prefs_.window.width) + "x" +
                     std::to_string(prefs_.window.height));
        std::string why;
        if (!prefs_.Save(prefsDir_, &why)) Log::Debug("desktop settings not saved: " + why);
    }

#if TP_HAVE_MIXER
    if (!o.headless) {
        auto mixer = std::make_unique<MixerAudio>();
        if (mixer->ok()) mixer->Load(SoundBank::Make());
        audio_ = std::move(mixer);
    }
#endif
    if (audio_) {
        audio_->SetMix({prefs_.musicVolume, prefs_.effectsVolume, prefs_.muted});
        previousAudio_ = Audio::SetInstance(audio_.get());
    }

    Scene::Builder builder = [this](Scene& s) {
        s.GetSystem<RenderSystem>();
        PointerInput& in = s.GetSystem<PointerInput>();
        // The window's focus outlives the scene.
        if (!focused_) in.SetFocused(false, false);
        if (recording_)
            in.SetRecorder([this](int, const PointerEvent& e) {
                if (!record_.frames.empty()) record_.frames.back().events.push_back(e);
            });
        if (hooks_.builder) hooks_.builder(s);
        if (o_.accessory && hooks_.forceAccessory) hooks_.forceAccessory(s, *o_.accessory);
        if (!o_.headless || !cfg_.headless)
            if (auto* local = dynamic_cast<LocalPublisherSdk*>(&PublisherSdk::Instance()))
                s.CreateObject("AdOverlay")->AddComponent<AdOverlayView>()->sdk = local;
        card_ = s.CreateObject("PauseCard")->AddComponent<PauseCard>();
        card_->onAskPause = [this](PausePage page) { pauseAsked_ = page; };
        card_->onResume = [this] { SetPaused(false); };
        card_->onHome = [this] { GoHome(); };
        card_->onVolume = [this](bool music, float delta) {
            AudioMix mix = Audio::Instance().mix();
            (music ? mix.music : mix.effects) += delta;
            Audio::Instance().SetMix(mix);
            SavePrefs();
        };
        card_->onFullscreen = [this] { ToggleFullscreen(); };
        card_->onLanguage = [this] { SwitchLanguage(); };
        card_->onFocusPause = [this] {
            prefs_.pauseOnFocusLoss = !prefs_.pauseOnFocusLoss;
            SavePrefs();
        };
        card_->onReset = [this] {
            if (ResetProgress()) SetPaused(false);
        };
        card_->valueText = [this](const std::string& what) { return PrefText(what); };
        card_->SetTouchPage(touchPage_);
        if (autoplay_ && hooks_.autopilot) hooks_.autopilot(s, cfg_.seed * 0x9E3779B97F4A7C15ull + 1, o_.player);
    };
    if (o.level && !replaying_) {
        const int level = *o.level - 1;
        // The level reaches the scene through the save: one that cannot be written
        // would start another level and call it a success. The store's own line goes
        // to the log; the terminal gets this one.
        bool stored = true;
        Log::SetEcho(false);
        const std::string error = GameSession::SeedBeforeLoad(
            cfg, [level, &stored](GameSession& pre) { stored = pre.settings().SetInt("CurrentLevel", level); });
        Log::SetEcho(true);
        if (!error.empty()) {
            std::fprintf(stderr, "tidepush: %s\n", error.c_str());
            return 1;
        }
        if (!stored) {
            std::fprintf(stderr, "tidepush: --level %d needs a data folder that can be written; %s cannot be\n",
                         *o.level, cfg.dataDir.string().c_str());
            return 1;
        }
    }
    session_ = std::make_unique<GameSession>(cfg, builder);
    if (!session_->ok()) {
        std::fprintf(stderr, "tidepush: %s\n", session_->error().c_str());
        return 1;
    }
    // Events asked for and not written would make a tester's check pass on nothing:
    // the publisher has said why in one line.
    if (!cfg.events.empty() && !session_->publisher().EventsOk()) return 2;
    record_.settings = session_->initialSettings();

    frames_ = o.frames ? *o.frames : -1;
    if (replaying_) frames_ = long(replay_.frames.size());
    seconds_ = o.seconds ? *o.seconds : o.headless && frames_ < 0 && !inMemory_ ? kDefaultHeadlessFrames * kHeadlessFrame : -1;
    if (!o.headless) last_ = SDL_GetPerformanceCounter();  // (headless runs on its own clock)
    return std::nullopt;
}

bool PlayRun::Frame(bool paceFrames) {
    if (frames_ >= 0 && frame_ >= frames_) return false;
    double dt = kHeadlessFrame;
    bool quit = false;
    if (!o_.headless) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) TakeEvent(e, quit);
        if (quit) return false;
        KeepWindowPlace();
        const double freq = double(SDL_GetPerformanceFrequency());
        if (paceFrames) {
            // Without vsync, hold the frame rate at the target.
            const double target = 1.0 / std::max(1, Time::targetFrameRate());
            for (;;) {
                const uint64_t now = SDL_GetPerformanceCounter();
                dt = double(now - last_) / freq;
                if (dt >= target * 0.95) { last_ = now; break; }
                SDL_Delay(Uint32(std::max(0.0, (target - dt) * 1000 - 1)));
            }
        } else {
            const uint64_t now = SDL_GetPerformanceCounter();
            dt = double(now - last_) / freq;
            last_ = now;
        }
    } else {
        std::vector<SDL_Event> posted = std::move(posted_);
        posted_.clear();
        for (const SDL_Event& e : posted) TakeEvent(e, quit);
        if (quit) return false;
        if (nextDt_ >= 0) dt = nextDt_;
    }
    nextDt_ = -1;
    if (replaying_) {
        const InputLog::Frame& f = replay_.frames[size_t(frame_)];
        dt = f.dt;
        for (const InputLog::WindowEvent& w : f.window) TakeWindowEvent(w);
        for (const PointerEvent& e : f.events) input().InjectRecorded(e);
    }
    // Paused: the scene is drawn but gets no time (the pause card still takes presses).
    if (paused_) dt = 0;
    if (recording_) record_.frames.push_back({dt, {}, std::move(taken_)});
    taken_.clear();
    const bool lastFrame =
        (frames_ >= 0 && frame_ + 1 == frames_) || (seconds_ > 0 && played_ + dt >= seconds_ - 1e-9);
    session_->Frame(dt, !o_.headless || (lastFrame && !o_.screenshot.empty()));
    // A scene built while the game is paused (the close of an advertisement over the
    // card may reload it) is paused too: its card says so and gives the way back.
    if (paused_ && card_ && !card_->shown()) card_->Show(true);
    if (const std::optional<PausePage> page = std::exchange(pauseAsked_, std::nullopt)) {
        SetPaused(true);
        if (*page == PausePage::Settings && paused_ && card_) card_->ShowSettingsPage();
        if (*page == PausePage::HowToPlay && paused_ && card_) card_->ShowHowToPlayPage();
    }
    played_ += dt;
    ++frame_;
    return !(seconds_ > 0 && played_ >= seconds_ - 1e-9) && !(frames_ >= 0 && frame_ >= frames_);
}

void PlayRun::StartInMemory(nlohmann::json settings, std::string language, bool focusPause) {
    inMemory_ = true;
    memorySettings_ = std::move(settings);
    memoryLanguage_ = std::move(language);
    memoryFocusPause_ = focusPause;
}

void PlayRun::Post(const SDL_Event& e) {
    if (o_.headless || !display_ || !display_->window()) {
        posted_.push_back(e);
        return;
    }
    SDL_Event w = e;
    // The window's own coordinates: the renderer maps them back into the frame.
    auto toWindow = [&](Sint32& x, Sint32& y) {
        int wx = x, wy = y;
        display_->LogicalToWindow(float(x), float(y), wx, wy);
        x = wx, y = wy;
    };
    const Uint32 id = SDL_GetWindowID(display_->window());
    switch (w.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: toWindow(w.button.x, w.button.y), w.button.windowID = id; break;
        case SDL_MOUSEMOTION: toWindow(w.motion.x, w.motion.y), w.motion.windowID = id; break;
        case SDL_KEYDOWN: w.key.windowID = id; break;
        case SDL_WINDOWEVENT: w.window.windowID = id; break;
        default: break;
    }
    SDL_PushEvent(&w);
}

void PlayRun::TakeEvent(const SDL_Event& e, bool& quit) {
    if (e.type == SDL_QUIT) {
        quit = true;
        return;
    }
    if (replaying_) return;  // a replay's input is in the log
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) TakeWindowEvent({InputLog::WindowEvent::Kind::Focus, 0});
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) TakeWindowEvent({InputLog::WindowEvent::Kind::Focus, 1});
        return;
    }
    if (e.type == SDL_KEYDOWN) {
        if (e.key.repeat) return;
        // Alt+Enter is F11 by another name.
        const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                              (e.key.keysym.mod & KMOD_ALT);
        TakeWindowEvent({InputLog::WindowEvent::Kind::Key, altEnter ? int(SDLK_F11) : int(e.key.keysym.sym)});
        return;
    }
    // The UI's text field gets typed text; the pointer goes its way.
    if (auto* ui = session_->scene().FindSystem<UiSystem>(); ui && ui->HandleSdlEvent(e)) return;
    input().FeedSdlEvent(e);
}

void PlayRun::TakeWindowEvent(const InputLog::WindowEvent& w) {
    if (w.kind == InputLog::WindowEvent::Kind::Focus) {
        const bool gained = w.value != 0;
        if (gained == focused_) return;
        focused_ = gained;
        if (recording_) taken_.push_back(w);
        // A replay's log holds the release a lost focus makes.
        input().SetFocused(gained, !replaying_);
        // A page loses the focus to its own address bar; it pauses when hidden instead.
        if (!gained && prefs_.pauseOnFocusLoss && !touchPage_) SetPaused(true);
        return;
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDL_Keycode(w.value);
    // The UI's text field gets keys first; the game's own keys come after.
    bool taken = false;
    if (auto* ui = session_->scene().FindSystem<UiSystem>(); ui && ui->HandleSdlEvent(e)) taken = true;
    else taken = HandleKey(e.key);
    if (taken && recording_) taken_.push_back(w);
}

bool PlayRun::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key repeats; without this the mute, pause and fullscreen switches would flicker.
    if (key.repeat) return false;
    switch (key.keysym.sym) {
        case SDLK_m:
            Audio::Instance().ToggleMute();
            SavePrefs();
            return true;
        case SDLK_ESCAPE:
        case SDLK_p:
            SetPaused(!paused_);
            return true;
        case SDLK_F11: ToggleFullscreen(); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Enter alone is reported as unused and stays available to the game; with Alt it
            // switches fullscreen.
            if (!(key.keysym.mod & KMOD_ALT)) return false;
            ToggleFullscreen();
            return true;
        default: return false;
    }
}

void PlayRun::SetPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    // Time scale 0 as well: a troop held when the pause came goes back to its slot
    // instead of landing, as the game does under its own stops.
    Audio::Instance().SetHeld(on);  // the music rests with the game
    if (on) {
        pausedTimeScale_ = Time::timeScale();
        Time::setTimeScale(0);
    } else {
        Time::setTimeScale(pausedTimeScale_);
    }
    if (card_) card_->Show(on);
}

void PlayRun::PageHidden() {
    if (prefs_.pauseOnFocusLoss && !replaying_ && !recording_) SetPaused(true);
    // A change whose write failed is tried again now: this may be the last chance.
    if (session_ && session_->settings().Unsaved()) session_->settings().Save();
}

void PlayRun::GoHome() {
    if (session_) session_->scene().RequestReload();
    SetPaused(false);
}

bool PlayRun::ResetProgress() {
    if (!session_) return false;
    SettingsStore& store = session_->settings();
    if (store.IsPersistent()) {
        const std::filesystem::path file = store.FilePath();
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
        std::filesystem::path aside = file;
        aside += ".reset-" + std::to_string(now);
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, aside, ec);
        if (ec) {
            Log::Problem("cannot move " + file.string() + " aside (" + ec.message() + "); progress kept");
            return false;
        }
        Log::Debug("progress reset; the old save is " + aside.string());
    }
    store.DeleteAll();
    Globals::isRestart = false;
    session_->scene().RequestReload();
    return true;
}

void PlayRun::SwitchLanguage() {
    if (!session_) return;
    const Language next = lang::Current() == Language::Chinese ? Language::English : Language::Chinese;
    lang::Set(next);
    prefs_.language = lang::Name(next);
    SavePrefs();
    // Every text is made when the scene is built: the scene is built anew, on the home
    // screen, with the settings page open again over it.
    Globals::isRestart = false;
    session_->scene().RequestReload();
    SetPaused(false);
    pauseAsked_ = PausePage::Settings;
}

void PlayRun::ToggleFullscreen() {
    if (!display_ || !display_->window()) return;
    if (!display_->fullscreen()) RememberWindow();  // the windowed place to come back to
    display_->SetFullscreen(!display_->fullscreen());
    prefs_.window.fullscreen = display_->fullscreen();
    // Back from fullscreen the window manager places the frame where the client area
    // was kept, as at a start: the window is moved to its exact place again (else a run
    // started in fullscreen would give the window back a title bar lower each time).
    if (!prefs_.window.fullscreen && prefs_.window.placed) {
        placeWanted_ = {prefs_.window.x, prefs_.window.y};
        placeFixes_ = 0;
        placeUntil_ = frame_ + 90;
    }
    SavePrefs();
}

void PlayRun::KeepWindowPlace() {
    if (!placeWanted_) return;
    SDL_Window* w = display_ ? display_->window() : nullptr;
    // The frame arrives with the window manager's first answers; a second or so is plenty.
    if (!w || frame_ > placeUntil_ || placeFixes_ >= 2 || display_->fullscreen()) {
        placeWanted_.reset();
        return;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(w, &x, &y);
    if (x == placeWanted_->first && y == placeWanted_->second) return;
    SDL_SetWindowPosition(w, placeWanted_->first, placeWanted_->second);
    ++placeFixes_;
}

void PlayRun::RememberWindow() {
    SDL_Window* w = display_ ? display_->window() : nullptr;
    if (!w) return;
    prefs_.window.fullscreen = display_->fullscreen();
    if (prefs_.window.fullscreen) return;  // keep the windowed place it had
    SDL_GetWindowPosition(w, &prefs_.window.x, &prefs_.window.y);
    prefs_.window.placed = true;
    SDL_GetWindowSize(w, &prefs_.window.width, &prefs_.window.height);
}

std::string PlayRun::PrefText(const std::string& what) const {
    const AudioMix& mix = Audio::Instance().mix();
    auto percent = [&](float v) { return mix.muted ? Tr("pause.Muted") : std::to_string(int(v * 100 + 0.5f)) + "%"; };
    auto onOff = [](bool on) { return Tr(on ? "pause.On" : "pause.Off"); };
    if (what == "music") return percent(mix.music);
    if (what == "effects") return percent(mix.effects);
    if (what == "fullscreen") return Tr("pause.Fullscreen", onOff(display_ && display_->fullscreen()));
    if (what == "focus") return Tr(touchPage_ ? "pause.HiddenPause" : "pause.FocusPause", onOff(prefs_.pauseOnFocusLoss));
    return "";
}

// The audio is the source for the volumes and mute state, so callers change it first and save
// afterwards. A failed save is just logged, and play goes on.
void PlayRun::SavePrefs() {
    const AudioMix& mix = Audio::Instance().mix();
    prefs_.musicVolume = mix.music;
    prefs_.effectsVolume = mix.effects;
    prefs_.muted = mix.muted;
    std::string why;
    if (!prefs_.Save(prefsDir_, &why)) Log::Debug("desktop settings not saved: " + why);
}

// Needs the session that Configure made. A screenshot that cannot be written ends the report at
// once with 1; later failures set the exit code and let the remaining outputs be tried.
int PlayRun::Report() {
    const Options& o = o_;
    if (display_ && display_->window()) {
        RememberWindow();
        SavePrefs();
    }
    std::string error;
    if (!o.screenshot.empty() && !display_->SaveScreenshot(o.screenshot.string())) {
        std::fprintf(stderr, "tidepush: cannot write the screenshot %s: %s\n", o.screenshot.string().c_str(),
                     display_->error().c_str());
        return 1;
    }

    int rc = 0;
    // A run that ends with progress only in memory says so: one more try, then one
    // line and exit 1 instead of a quiet success.
    if (SettingsStore& store = session_->settings(); store.Unsaved() && !store.Save()) {
        std::fprintf(stderr, "tidepush: progress of this run could not be saved to %s\n", store.FilePath().string().c_str());
        rc = 1;
    }
    nlohmann::ordered_json state = DumpState(*session_, hooks_);
    if (replaying_ || recording_) {
        int winner = hooks_.winner ? hooks_.winner() : -1;
        // Recording and replaying print the same fields, so the hash of a replay can be compared
        // with that of its recording. Without a winner hook the winner is -1.
        std::printf("%s: %ld frames, winner %d, state hash %s\n", replaying_ ? "replay" : "record", frame_, winner,
                    state["stateHash"].get<std::string>().c_str());
    }
    if (recording_ && !record_.Save(o.record, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        rc = 1;
    }
    if (!o.dumpState.empty() && !WriteJson(o.dumpState, state, &error)) {
        std::fprintf(stderr, "tidepush: %s\n", error.c_str());
        rc = 1;
    }
    return rc;
}

}  // namespace tp
