#include "app/Monkey.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include <SDL.h>

#include "app/Autopilot.h"
#include "app/PauseCard.h"
#include "app/PlayRun.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/Strings.h"
#include "match/GameManager.h"
#include "deployment/GridManager.h"
#include "deployment/TroopQueueItem.h"
#include "frontend/AskFirst.h"
#include "frontend/GameplayUI.h"
#include "platform/publisher/LocalPublisherSdk.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "troops/Troop.h"

#ifndef __EMSCRIPTEN__
// Present in a sanitizer's run time only: the last call before it ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
#endif

namespace tp {
namespace {

constexpr long kSessionEvents = 2500;         // events of one game run before a restart
constexpr long kSessionFrames = 400000;       // an input log's frames stay well under its limit
constexpr long kPausedNoCardFrames = 60;      // paused with no card for a second: stuck
constexpr long kNothingToPressFrames = 60 * 45;  // no button in reach for 45 s of play: stuck
constexpr long kPressChangeFrames = 60 * 12;  // a leaving press whose screen stays 12 s: stuck
constexpr long kScanFrames = 30;
constexpr double kMatchGameSeconds = 20 * 60;  // a match longer than this is stuck

bool Active(GameObject* go) { return go && go->activeInHierarchy(); }

// The buttons whose press leaves the screen they are on. (Not the ones that ask first,
// like Restart and Reset: their first press only asks.)
bool Leaves(const std::string& name) {
    static const std::set<std::string> names = {"PlayButton", "Continue", "NoThanks", "OK",  "X3Button",
                                                "Resume",     "Home",     "Back",     "Close", "HowToButton",
                                                "MoreButton", "ShopButton", "HomeButton", "SettingsButton",
                                                "PauseButton"};
    return names.count(name) > 0;
}

}  // namespace

std::string ScreenOf(PlayRun& run) {
    if (!run.session()) return "none";
    LocalPublisherSdk& sdk = run.session()->publisher();
    if (auto ad = sdk.CurrentOverlay()) return ad->kind == LocalPublisherSdk::AdKind::RewardedVideo ? "video" : "interstitial";
    if (auto d = sdk.CurrentDialog()) {
        switch (d->kind) {
            case LocalPublisherSdk::DialogKind::CohortMenu: return "cohort-menu";
            case LocalPublisherSdk::DialogKind::AppRater: return "rate-us";
            default: return "privacy";
        }
    }
    if (PauseCard* card = run.pauseCard(); card && card->shown()) {
        if (card->howToPlayShown()) return "how-to-play";
        return card->settingsShown() ? "pause-settings" : "pause";
    }
    GameplayUI* ui = GameplayUI::_instance;
    if (!ui) return "none";
    if (Active(ui->RewardUIScreen)) return "reward";
    if (Active(ui->GameOverScreen)) return Active(ui->WinnerScreen) ? "win" : Active(ui->LoseScreen) ? "lose" : "match-end";
    if (GameManager::GameState() == GameState::RUNNING) return "match";
    if (Active(ui->MatchingObject)) return "matching";
    if (Active(ui->ShopUIScreen)) return "shop";
    if (Active(ui->HomeScreen)) return Active(ui->Setting) ? "home-settings" : "home";
    return GameManager::GameState() == GameState::GAME_OVER ? "match-over" : "loading";
}

MonkeyWatch::MonkeyWatch(PlayRun& run) : run_(run) {
    clickToken_ = Button::anyClick.Subscribe([this](Button* b) {
        clicks_.push_back(b->gameObject()->name() + " on " + ScreenOf(run_) + " at frame " + std::to_string(run_.frame()));
        static const bool trace = std::getenv("TP_MONKEY_TRACE") != nullptr;  // every click on stderr
        if (trace) std::fprintf(stderr, "monkey: click %s\n", clicks_.back().c_str());
        if (clicks_.size() > 6) clicks_.pop_front();
        if (!Leaves(b->gameObject()->name())) {
            // A later press answers the one before (a panel opened and shut again in
            // one frame leaves its screen as it was).
            pressedAt_ = -1;
            return;
        }
        pressed_ = b;
        pressedName_ = b->gameObject()->name();
        pressedOn_ = ScreenOf(run_);
        pressedAt_ = run_.frame();
    });
}

MonkeyWatch::~MonkeyWatch() { Button::anyClick.Unsubscribe(clickToken_); }

std::string MonkeyWatch::LastClicks() const {
    std::string out;
    for (const std::string& c : clicks_) out += (out.empty() ? "" : "; ") + c;
    return out.empty() ? "none" : out;
}

std::string MonkeyWatch::Check(PlayRun& run) {
    ++frame_;
    const std::string now = ScreenOf(run);
    if (now != screen_) {
        ++screens_[now];
        screen_ = now;
        pressedAt_ = -1;  // the screen changed: whatever was pressed was answered
    }
    // Paused with no card to resume from.
    if (run.paused() && !(run.pauseCard() && run.pauseCard()->shown())) {
        if (++pausedNoCard_ >= kPausedNoCardFrames) return "the game is paused with no pause card up";
    } else {
        pausedNoCard_ = 0;
    }
    if (run.paused()) {
        nothingToPress_ = 0;
        pressedAt_ = -1;  // a pause answers a press as well
        return "";
    }
    if (pressedAt_ >= 0 && run.frame() - pressedAt_ >= kPressChangeFrames) {
        // Stuck only if the button is still there to press: a popup's button that went
        // with its popup was answered.
        Vec2 at;
        Button* b = pressed_.get();
        // A button that asks first answers one press with its question.
        const bool asked = b && b->gameObject()->GetComponent<AskFirst>();
        if (b && !asked && Autopilot::ClickPoint(run.session()->scene(), b->gameObject(), at))
            return "pressed " + pressedName_ + " on " + pressedOn_ + ", and nothing changed for " +
                   std::to_string(kPressChangeFrames / 60) + " s";
        pressedAt_ = -1;
    }
    if (GameManager::GameState() == GameState::RUNNING && Time::timeSinceLevelLoad() > kMatchGameSeconds)
        return "the match has run for " + std::to_string(int(kMatchGameSeconds / 60)) + " minutes of game time";
    // Something a finger can press, now and then looked for (a scan visits every button).
    if (++sinceScan_ >= kScanFrames) {
        sinceScan_ = 0;
        Scene& scene = run.session()->scene();
        bool any = false;
        Vec2 at;
        for (Button* b : scene.FindObjectsOfType<Button>())
            if (Autopilot::ClickPoint(scene, b->gameObject(), at)) {
                any = true;
                break;
            }
        if (!any && Autopilot::ChargedSlot(scene)) any = true;
        nothingToPress_ = any ? 0 : nothingToPress_ + kScanFrames;
        if (nothingToPress_ >= kNothingToPressFrames)
            return "nothing to press on " + now + " for " + std::to_string(kNothingToPressFrames / 60) + " s";
    }
    return "";
}

namespace {

// ---- what is left to say when the process goes down -------------------------------------

struct FaultState {
    PlayRun* run = nullptr;
    uint64_t seed = 0;
    long event = 0;          // the event being played, counted over the whole monkey
    long session = 0;
    std::string logPath;
    const MonkeyWatch* watch = nullptr;
    std::set<std::string> screens;  // reached in earlier game runs
    bool reported = false;
};
FaultState g_fault;

int ScreensReached() {
    std::set<std::string> all = g_fault.screens;
    if (g_fault.watch)
        for (const auto& [name, n] : g_fault.watch->screens()) all.insert(name);
    return int(all.size());
}

void ReportFault(const char* what) {
    if (g_fault.reported || !g_fault.run) return;
    g_fault.reported = true;
    std::string error;
    const bool saved = g_fault.run->inputLog().Save(g_fault.logPath, &error);
    std::fprintf(stderr, "monkey: FAULT at event %ld (seed %llu, game run %ld, frame %ld): %s\n", g_fault.event,
                 (unsigned long long)g_fault.seed, g_fault.session, g_fault.run->frame(), what);
    if (g_fault.watch) std::fprintf(stderr, "monkey: the last clicks: %s\n", g_fault.watch->LastClicks().c_str());
    if (saved)
        std::fprintf(stderr, "monkey: input log %s; play it back: tidepush --headless --replay %s\n",
                     g_fault.logPath.c_str(), g_fault.logPath.c_str());
    else
        std::fprintf(stderr, "monkey: %s\n", error.c_str());
    std::printf("monkey: %ld events, %d screens, 1 faults\n", g_fault.event, ScreensReached());
    std::fflush(stdout);
    std::fflush(stderr);
}

#ifndef __EMSCRIPTEN__
extern "C" void OnSanitizerDeath() { ReportFault("a sanitizer report (above)"); }

void OnFatalSignal(int sig) {
    ReportFault(strsignal(sig));
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

void InstallFaultHandlers() {
#ifdef __EMSCRIPTEN__
    return;  // the page has no process to die and no terminal to say so
#else
    if (__sanitizer_set_death_callback) {
        // The sanitizers catch the crashes themselves and report them first.
        __sanitizer_set_death_callback(OnSanitizerDeath);
        std::signal(SIGABRT, OnFatalSignal);
        return;
    }
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnFatalSignal);
#endif
}

// ---- the player -------------------------------------------------------------------------

class Monkey {
public:
    Monkey(PlayRun& run, uint64_t seed, bool window) : run_(run), rng_(seed), window_(window) {}

    /// Posts what is due this frame; true when a new event began.
    bool Step() {
        if (!due_.empty() || wait_ > 0) {
            if (wait_ > 0) --wait_;
            else PostDue();
            return false;
        }
        Plan();
        PostDue();
        return true;
    }
    bool wantsRestart() const { return restart_; }
    const std::map<std::string, long>& pressed() const { return pressed_; }

private:
    struct Item {
        int delay;  // frames after the item before
        SDL_Event e;
        bool stall = false;  // a frame of `seconds`
        double seconds = 0;
        std::string pressed;  // a button's name, for the watch
    };

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double Real() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

    void PostDue() {
        while (!due_.empty() && due_.front().delay <= 0) {
            Item it = due_.front();
            due_.pop_front();
            if (it.stall) run_.SetNextFrameTime(it.seconds);
            else run_.Post(it.e);
            if (!it.pressed.empty()) ++pressed_[it.pressed];
        }
        if (!due_.empty()) wait_ = due_.front().delay - 1, due_.front().delay = 0;
    }

    static SDL_Event Mouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        // The logical frame, y down as the window's mouse gives it.
        const int x = int(std::clamp(at.x, 0.f, float(Display::kLogicalWidth - 1)));
        const float height = float(Display::LogicalHeight());
        const int y = int(std::clamp(height - at.y, 0.f, height - 1));
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
        }
        return e;
    }
    void Add(int delay, const SDL_Event& e, std::string pressed = {}) { due_.push_back({delay, e, false, 0, std::move(pressed)}); }

    Vec2 Anywhere() { return {float(Uniform(0, Display::kLogicalWidth - 1)), float(Uniform(0, Display::LogicalHeight() - 1))}; }

    void Tap(Vec2 at, std::string pressed = {}) {
        Add(Uniform(0, 3), Mouse(SDL_MOUSEBUTTONDOWN, at), pressed);
        const int hold = Uniform(0, 8);
        if (Real() < 0.2) {  // a finger that slides a little
            at.x += float(Uniform(-30, 30)), at.y += float(Uniform(-30, 30));
            Add(hold / 2, Mouse(SDL_MOUSEMOTION, at));
        }
        Add(hold, Mouse(SDL_MOUSEBUTTONUP, at));
    }
    void Drag(Vec2 from, Vec2 to) {
        Add(Uniform(0, 2), Mouse(SDL_MOUSEBUTTONDOWN, from));
        const int steps = Uniform(1, 24);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            Add(Uniform(0, 2), Mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        }
        Add(Uniform(0, 4), Mouse(SDL_MOUSEBUTTONUP, to));
    }
    void Key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        Add(Uniform(0, 3), e);
    }
    void Focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        Add(Uniform(0, 3), e);
        focused_ = gained;
    }
    void Idle(int frames) {
        SDL_Event none{};
        none.type = SDL_USEREVENT;  // taken by nothing
        Add(frames, none);
    }

    // The buttons a finger reaches now, looked up again after a while.
    const std::vector<std::pair<std::string, Vec2>>& Buttons() {
        if (run_.frame() - scannedAt_ >= 20 || scannedAt_ < 0) {
            scannedAt_ = run_.frame();
            buttons_.clear();
            Scene& scene = run_.session()->scene();
            Vec2 at;
            for (Button* b : scene.FindObjectsOfType<Button>())
                if (Autopilot::ClickPoint(scene, b->gameObject(), at)) buttons_.push_back({b->gameObject()->name(), at});
        }
        return buttons_;
    }

    bool TapButton() {
        const auto& all = Buttons();
        if (all.empty()) return false;
        const auto& [name, at] = all[size_t(Uniform(0, int(all.size()) - 1))];
        // Starting afresh is pressed now and then, not as often as anything else: the
        // monkey is to get somewhere too.
        if (name == "ResetProgress" && Real() < 0.8) return false;
        Vec2 p = at;
        p.x += float(Uniform(-12, 12)), p.y += float(Uniform(-12, 12));
        Tap(p, name);
        if (Real() < 0.15) Tap(p);  // an impatient second press
        scannedAt_ = -1;
        return true;
    }

    bool DragTroop() {
        Scene& scene = run_.session()->scene();
        TroopQueueItem* slot = Autopilot::ChargedSlot(scene);
        GridManager* grid = GridManager::Instance;
        if (!slot || !grid || grid->platformPositions.empty()) return false;
        Vec3 from, to;
        // In the mood to win it answers as the autopilot would; else any lane.
        int lane = playing_ ? chooser_.ChooseLane(int(slot->myTroop)) : -1;
        if (lane < 0) lane = Uniform(0, int(grid->platformPositions.size()) - 1);
        if (!Autopilot::PlanDrag(slot, lane, from, to)) return false;
        Vec2 end = {to.x, to.y};
        if (Real() < 0.25) end = Anywhere();  // let go anywhere
        Drag({from.x, from.y}, end);
        return true;
    }

    bool PressFieldTroop() {
        Camera* cam = Camera::main();
        if (!cam || !GameManager::_instance) return false;
        std::vector<Vec2> points;
        for (Player* side : {GameManager::LocalPlayer(), GameManager::RemotePlayer()})
            if (side)
                for (Lane* lane : side->allLanes)
                    if (lane)
                        for (Troop* t : lane->allAddedTroops)
                            if (t && t->gameObject()->activeInHierarchy()) {
                                Vec3 s = cam->WorldToScreenPoint(t->transform()->position());
                                if (s.z > 0) points.push_back({s.x, s.y});
                            }
        if (points.empty()) return false;
        const Vec2 p = points[size_t(Uniform(0, int(points.size()) - 1))];
        if (Real() < 0.5) Tap(p);
        else Drag(p, Anywhere());
        return true;
    }

    void Plan() {
        // Away from the window, the next thing is mostly coming back to it.
        if (!focused_ && Real() < 0.5) {
            Focus(true);
            return;
        }
        // Each match it is in a mood: playing to win for once (it deploys whatever is
        // charged, at once), or anything at all.
        if (const int loads = run_.session()->scene().loadCount(); loads != moodLoad_) {
            moodLoad_ = loads;
            playing_ = Real() < 0.4;
        }
        if (playing_ && GameManager::GameState() == GameState::RUNNING && Real() < 0.95) {
            if (DragTroop()) return;
            Idle(Uniform(0, 6));
            return;
        }
        const double r = Real();
        if (r < 0.36) {
            if (TapButton()) return;
        } else if (r < 0.50) {
            if (DragTroop()) return;
        } else if (r < 0.53) {
            if (PressFieldTroop()) return;
        } else if (r < 0.58) {
            Tap(Anywhere());
            return;
        } else if (r < 0.61) {
            Drag(Anywhere(), Anywhere());
            return;
        } else if (r < 0.67) {
            const double k = Real();
            Key(k < 0.4 ? SDLK_ESCAPE : k < 0.7 ? SDLK_p : k < 0.97 || !window_ ? SDLK_m : SDLK_F11);
            return;
        } else if (r < 0.71) {
            Focus(!focused_);
            return;
        } else if (r < 0.72) {
            // A long stall: the machine slept, or the player looked away for a while.
            Item it{Uniform(0, 3), {}, true, 1 + Real() * 9, {}};
            due_.push_back(it);
            return;
        } else if (r < 0.735) {
            Idle(Uniform(300, 2400));  // a long idle, frame by frame
            return;
        } else if (r < 0.7365) {
            restart_ = true;
            Idle(1);
            return;
        }
        Idle(Uniform(0, 40));  // a short breath
    }

    PlayRun& run_;
    std::mt19937_64 rng_;
    bool window_;
    std::deque<Item> due_;
    int wait_ = 0;
    bool focused_ = true;
    bool restart_ = false;
    bool playing_ = false;
    int moodLoad_ = -1;
    Autopilot chooser_;  // only its choice of lane, never in a scene
    long scannedAt_ = -1;
    std::vector<std::pair<std::string, Vec2>> buttons_;
    std::map<std::string, long> pressed_;  // button -> presses
};

uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int RunMonkey(const Options& o, const GameHooks& hooks) {
    const long total = *o.monkey;
    const uint64_t seed = o.seedGiven ? o.seed : 1;
    Options so = o;
    so.windowPaths = true;
    so.seedGiven = true;
    so.record.clear();
    so.monkey.reset();
    g_fault = {};
    g_fault.seed = seed;
    g_fault.logPath = !o.record.empty() ? o.record.string() : "monkey-" + std::to_string(seed) + ".json";
    InstallFaultHandlers();

    nlohmann::json settings = nlohmann::json::object();
    std::string language = o.lang;
    bool focusPause = true;
    long done = 0, frames = 0, pausedFrames = 0;
    std::map<std::string, long> visits, presses;
    for (long session = 0; done < total; ++session) {
        so.seed = Mix(seed, uint64_t(session));
        // Now and then the game comes back as another player's, further on: a level
        // and coins of their own (the reward screens come from level four on).
        if (session > 0 && (Mix(so.seed, 3) % 10) < 3) {
            settings["ints"]["CurrentLevel"] = int(2 + Mix(so.seed, 4) % 40);
            settings["ints"]["CurrentScore"] = int(Mix(so.seed, 5) % 5000);
        }
        PlayRun run(so, hooks);
        run.StartInMemory(settings, language, focusPause);
        if (std::optional<int> rc = run.Configure()) return *rc;
        MonkeyWatch watch(run);
        Monkey monkey(run, Mix(so.seed, 7), !o.headless);
        g_fault.run = &run;
        g_fault.session = session;
        g_fault.watch = &watch;
        long events = 0;
        bool open = true;
        while (open && done < total && events < kSessionEvents && run.frame() < kSessionFrames && !monkey.wantsRestart()) {
            g_fault.event = done;
            if (monkey.Step()) ++done, ++events;
            if (run.paused()) ++pausedFrames;
            std::string stuck;
            try {
                open = run.Frame(false);
                stuck = watch.Check(run);
            } catch (const std::exception& e) {
                stuck = std::string("an exception: ") + e.what();
            }
            if (!stuck.empty()) {
                ReportFault(stuck.c_str());
                return 1;
            }
        }
        // A restart: the next game run starts from what this one left.
        settings = run.session()->settings().ToJson();
        language = lang::Name(lang::Current());
        focusPause = run.prefs().pauseOnFocusLoss;
        for (const auto& [name, n] : watch.screens()) g_fault.screens.insert(name), visits[name] += n;
        frames += run.frame();
        for (const auto& [name, n] : monkey.pressed()) presses[name] += n;
        g_fault.watch = nullptr;
        g_fault.run = nullptr;
        if (!open) break;  // the window was closed
    }
    std::fprintf(stderr, "monkey: %ld frames (%ld paused); screens reached (times):", frames, pausedFrames);
    for (const auto& [name, n] : visits) std::fprintf(stderr, " %s (%ld)", name.c_str(), n);
    std::fprintf(stderr, "\nmonkey: buttons pressed (times):");
    for (const auto& [name, n] : presses) std::fprintf(stderr, " %s (%ld)", name.c_str(), n);
    std::fprintf(stderr, "\n");
    std::printf("monkey: %ld events, %d screens, 0 faults\n", done, int(g_fault.screens.size()));
    return 0;
}

}  // namespace tp
