// The monkey and the paths it walks: a headless run through the window's own input
// (taps, keys, focus), the advertisement cards and the pause card, replays of what it
// did, and the walk after a tripled win that once took the window down.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>

#include "app/Autopilot.h"
#include "app/GameHooks.h"
#include "app/InputLog.h"
#include "app/Monkey.h"
#include "app/PauseCard.h"
#include "app/PlayRun.h"
#include "app/Run.h"
#include "content/Strings.h"
#include "deployment/GridManager.h"
#include "deployment/TroopQueueItem.h"
#include "deployment/TroopQueueUI.h"
#include "frontend/GameplayUI.h"
#include "platform/render/Display.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

SDL_Event Mouse(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = int(at.x), y = int(float(Display::kLogicalHeight) - at.y);
    if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
    else e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    return e;
}

SDL_Event Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// A headless run that takes its input as a window's: what a person's fingers and the
// window manager give it.
struct WindowWalk : ::testing::Test {
    std::unique_ptr<PlayRun> run;
    Language before = lang::Current();

    void Start(nlohmann::json settings = nlohmann::json::object(), uint64_t seed = 5) {
        Options o;
        o.headless = true;
        o.windowPaths = true;
        o.seed = seed;
        o.seedGiven = true;
        run = std::make_unique<PlayRun>(o, MakeGameHooks());
        run->StartInMemory(std::move(settings), "en", true);
        ASSERT_FALSE(run->Configure().has_value());
    }
    void TearDown() override {
        run.reset();
        lang::Set(before);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Frame(false);
    }
    Scene& scene() { return run->session()->scene(); }
    std::string Screen() { return ScreenOf(*run); }
    bool WaitFor(const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool WaitForScreen(const std::string& name, int seconds = 20) {
        return WaitFor([&] { return Screen() == name; }, seconds);
    }
    // Where a finger presses the button called `name`, if one is reachable now (a
    // walk through the window by what a tester reads in the scene dump).
    bool Reach(const std::string& name, Vec2& at) {
        for (Button* b : scene().FindObjectsOfType<Button>(true))
            if (b->gameObject()->name() == name && Autopilot::Reachable(scene(), b, at)) return true;
        return false;
    }
    // Waits for the button a finger reaches, then presses and lets go of it.
    bool Press(const std::string& name, int seconds = 10) {
        Vec2 at;
        if (!WaitFor([&] { return Reach(name, at); }, seconds)) return false;
        run->Post(Mouse(SDL_MOUSEBUTTONDOWN, at));
        Frames(2);
        run->Post(Mouse(SDL_MOUSEBUTTONUP, at));
        Frames(2);
        return true;
    }
    // Drags the first charged troop onto the first lane, as a person would.
    bool DragTroop() {
        Vec3 from, to;
        TroopQueueItem* slot = Autopilot::ChargedSlot(scene());
        if (!slot || !Autopilot::PlanDrag(slot, 0, from, to)) return false;
        run->Post(Mouse(SDL_MOUSEBUTTONDOWN, {from.x, from.y}));
        Frames(1);
        for (int i = 1; i <= 14; ++i) {
            const float t = float(i) / 14;
            run->Post(Mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            Frames(1);
        }
        run->Post(Mouse(SDL_MOUSEBUTTONUP, {to.x, to.y}));
        Frames(10);
        return true;
    }
    // Plays the match on the first lane until it ends, closing the first-merge pop-ups;
    // closes the rate-us card.
    std::string PlayToTheEnd() {
        for (int i = 0; i < 60 * 300; ++i) {
            const std::string s = Screen();
            if (s == "win" || s == "lose") return s;
            if (s == "rate-us") return "win";  // asked for at a win, over its screen
            if (s == "home" || s == "home-settings") Press("PlayButton", 1);
            else if (Vec2 at; Reach("OK", at)) Press("OK", 1);  // a first-merge pop-up
            else if (!DragTroop()) Frames(1);
        }
        return Screen();
    }
    // The queue slots' level labels that stand in the world.
    std::vector<GameObject*> SlotLabels() {
        std::vector<GameObject*> out;
        for (TroopQueueItem* slot : scene().FindObjectsOfType<TroopQueueItem>(true))
            if (slot->tmp && slot->tmp->transform()->parent()) out.push_back(slot->tmp->transform()->parent()->gameObject());
        return out;
    }
};

TEST_F(WindowWalk, AdvertisementsWaitForTheirCardAndFocusLossPausesEvenInAReplay) {
    Start();
    ASSERT_TRUE(WaitForScreen("match", 30) || WaitForScreen("home"));
    // Losing the focus opens the pause card; the pointer is not taken meanwhile.
    run->Post(Focus(false));
    Frames(1);
    EXPECT_TRUE(run->paused());
    EXPECT_EQ(Screen(), "pause");
    run->Post(Focus(true));
    ASSERT_TRUE(Press("Resume"));
    EXPECT_FALSE(run->paused());
    // An advertisement asked for now waits for its close button on the card over the game.
    bool rewarded = false, answered = false;
    run->session()->publisher().ShowRewardedVideo([&](bool r) { rewarded = r, answered = true; });
    Frames(60 * 5);
    EXPECT_EQ(Screen(), "video");
    EXPECT_FALSE(answered);
    ASSERT_TRUE(Press("Close"));  // "Collect"
    EXPECT_TRUE(answered);
    EXPECT_TRUE(rewarded);
    EXPECT_NE(Screen(), "video");

    // The same input played back pauses at the same frame and ends in the same state.
    const InputLog log = run->inputLog();
    EXPECT_EQ(log.flags.at("windowPaths"), "1");
    const fs::path file = fs::temp_directory_path() / ("tp-monkey-walk-" + std::to_string(::getpid()) + ".json");
    std::string error;
    ASSERT_TRUE(log.Save(file, &error)) << error;
    InputLog back;
    ASSERT_TRUE(back.Load(file, &error)) << error;
    fs::remove(file);
    ASSERT_EQ(back.frames.size(), log.frames.size());
    int focusEvents = 0;
    for (size_t i = 0; i < log.frames.size(); ++i) {
        EXPECT_EQ(back.frames[i].window, log.frames[i].window) << "frame " << i;
        focusEvents += int(back.frames[i].window.size());
    }
    EXPECT_EQ(focusEvents, 2);
}

TEST_F(WindowWalk, ASceneBuiltWhileThePauseHoldsShowsTheCard) {
    // Restart in a match shows an advertisement and reloads when it closes; paused
    // meanwhile, the new scene is paused too and says so.
    Start();
    ASSERT_TRUE(WaitForScreen("match", 30) || WaitForScreen("home"));
    run->session()->publisher().ShowInterstitial([this] { scene().RequestReload(); }, true);
    Frames(70);
    ASSERT_EQ(Screen(), "interstitial");
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    run->Post(esc);
    Frames(1);
    ASSERT_TRUE(run->paused());
    const int loads = scene().loadCount();
    ASSERT_TRUE(Press("Close"));
    Frames(2);
    EXPECT_EQ(scene().loadCount(), loads + 1);
    EXPECT_TRUE(run->paused());
    EXPECT_EQ(Screen(), "pause");
    ASSERT_TRUE(Press("Resume"));
    EXPECT_FALSE(run->paused());
}

TEST_F(WindowWalk, ShopAndSettingsPressedJustAfterPlayStayShutOverTheMatch) {
    // An impatient thumb: Play, then at once the shop or the settings (their buttons
    // are still there while the home screen fades). The match comes with no home
    // screen over it.
    for (const char* second : {"ShopButton", "SettingsButton"}) {
        SCOPED_TRACE(second);
        nlohmann::json settings = {{"ints", {{"CurrentLevel", 5}}}};
        Start(settings);
        ASSERT_TRUE(WaitForScreen("home"));
        Vec2 play, other;
        ASSERT_TRUE(WaitFor([&] { return Reach("PlayButton", play); }, 10));
        ASSERT_TRUE(Reach(second, other));
        run->Post(Mouse(SDL_MOUSEBUTTONDOWN, play));
        run->Post(Mouse(SDL_MOUSEBUTTONUP, play));
        Frames(1);
        run->Post(Mouse(SDL_MOUSEBUTTONDOWN, other));
        run->Post(Mouse(SDL_MOUSEBUTTONUP, other));
        Frames(60);
        // What the thumb finds then: the shop's way home, the panel's Close.
        Press("HomeButton", 1);
        Press("Close", 1);
        ASSERT_TRUE(WaitForScreen("match", 30)) << Screen();
        Frames(60);
        GameplayUI* ui = GameplayUI::_instance;
        EXPECT_FALSE(ui->HomeScreen->activeInHierarchy());
        EXPECT_FALSE(ui->ShopUIScreen->activeInHierarchy());
        EXPECT_FALSE(ui->Setting->activeInHierarchy());
        run.reset();
    }
}

TEST_F(WindowWalk, TheWalkAfterATripledWinAndALanguageSwitchKeepsEveryScreenSound) {
    // The walk that once ended with the window gone: level 1 lost, then won, the
    // triple-coins video watched and collected; on the home screen the desktop
    // settings, the language switched, back, how to play and out, with long pauses
    // and the focus lost between; then the shop, whose figures stand in for the
    // queue's labels, one of which the first levels remove.
    nlohmann::json settings = {{"ints", {{"WinningStreak", -1}}}};  // level 1 lost once
    Start(settings);
    ASSERT_EQ(PlayToTheEnd(), "win");
    ASSERT_TRUE(WaitFor([&] {
        if (Screen() == "rate-us") Press("Close", 1);  // "Later"
        Vec2 at;
        return Reach("X3Button", at);
    }, 20));
    ASSERT_TRUE(Press("X3Button"));
    ASSERT_TRUE(WaitForScreen("video", 5));
    Frames(60 * 4);  // watched to the end
    ASSERT_TRUE(Press("Close"));  // "Collect"
    ASSERT_TRUE(WaitForScreen("home", 30)) << Screen();

    Frames(60 * 6);
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Press("MoreButton"));
    ASSERT_TRUE(WaitForScreen("pause-settings", 2));
    ASSERT_TRUE(Press("Language"));
    run->Post(Focus(false));  // just after the switch asked for its reload
    Frames(60 * 3);
    run->Post(Focus(true));
    EXPECT_EQ(lang::Current(), Language::Chinese);
    ASSERT_TRUE(WaitForScreen("pause-settings", 2)) << Screen();
    ASSERT_TRUE(Press("Back"));
    Frames(60 * 3);
    ASSERT_TRUE(Press("SettingsButton"));
    run->Post(Focus(false));  // the pause card over the home settings
    Frames(60);
    run->Post(Focus(true));
    ASSERT_TRUE(Press("Resume"));
    ASSERT_TRUE(Press("HowToButton"));
    ASSERT_TRUE(WaitForScreen("how-to-play", 2));
    Frames(60 * 6);
    ASSERT_TRUE(Press("Close"));  // "Got it"
    ASSERT_TRUE(WaitForScreen("home-settings", 2)) << Screen();
    ASSERT_TRUE(Press("Close"));
    ASSERT_TRUE(WaitForScreen("home", 2)) << Screen();

    // The shop hides the queue's labels while it is open and shows them again after:
    // the one of the slot removed at the start of the level is gone, not touched.
    const std::vector<GameObject*> labels = SlotLabels();
    ASSERT_FALSE(labels.empty());
    ASSERT_TRUE(Press("ShopButton"));
    ASSERT_TRUE(WaitForScreen("shop", 5)) << Screen();
    for (GameObject* label : SlotLabels()) EXPECT_FALSE(label->activeSelf());
    ASSERT_TRUE(Press("HomeButton"));
    ASSERT_TRUE(WaitForScreen("home", 5)) << Screen();
    EXPECT_EQ(SlotLabels(), labels);
    for (GameObject* label : SlotLabels()) EXPECT_TRUE(label->activeSelf());
}

TEST(MonkeyTest, AFewThousandEventsFromSeveralSeedsFindNoFault) {
    // The monkey's own run, short: its last line counts events, screens and faults.
    for (uint64_t seed : {1, 2}) {
        Options o;
        o.headless = true;
        o.monkey = 3000;
        o.seed = seed;
        o.seedGiven = true;
        o.record = fs::temp_directory_path() / ("tp-monkey-" + std::to_string(::getpid()) + ".json");
        testing::internal::CaptureStdout();
        const int rc = RunMonkey(o, MakeGameHooks());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("monkey: 3000 events, "), std::string::npos) << out;
        EXPECT_NE(out.find(" screens, 0 faults\n"), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(o.record));
    }
}

// A planted fault: from the tenth second of a scene on, no button takes a press.
class DeadButtons : public Component {
public:
    void Update() override {
        if (Time::timeSinceLevelLoad() < 10) return;
        for (Button* b : scene()->FindObjectsOfType<Button>(true)) b->interactable = false;
    }
};

TEST(MonkeyTest, AStuckScreenEndsItWithALogThatReplaysToTheSameFault) {
    GameHooks hooks = MakeGameHooks();
    Scene::Builder game = hooks.builder;
    hooks.builder = [game](Scene& s) {
        game(s);
        s.CreateObject("DeadButtons")->AddComponent<DeadButtons>();
    };
    Options o;
    o.headless = true;
    o.monkey = 100000;
    o.seed = 9;
    o.seedGiven = true;
    o.record = fs::temp_directory_path() / ("tp-monkey-stuck-" + std::to_string(::getpid()) + ".json");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunMonkey(o, hooks), 1);
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find(" screens, 1 faults\n"), std::string::npos) << out;
    EXPECT_NE(err.find("monkey: FAULT at event "), std::string::npos) << err;
    EXPECT_NE(err.find("(seed 9, "), std::string::npos) << err;
    const size_t at = err.find("frame "), colon = err.find("): ", at);
    ASSERT_NE(colon, std::string::npos) << err;
    const std::string frame = err.substr(at + 6, colon - at - 6), what = err.substr(colon + 3, err.find('\n', colon) - colon - 3);
    EXPECT_NE(what.find("nothing to press"), std::string::npos) << err;
    ASSERT_TRUE(fs::exists(o.record));

    Options r;
    r.headless = true;
    r.replay = o.record;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunPlay(r, hooks), 1);
    const std::string replayed = testing::internal::GetCapturedStderr();
    EXPECT_NE(replayed.find("replay: FAULT at frame " + frame + ": " + what), std::string::npos)
        << replayed << " / " << frame << ": " << what;
    fs::remove(o.record);
}

}  // namespace
}  // namespace tp
