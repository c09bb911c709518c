#pragma once
// One played run of the game, in three steps: make the configuration (content,
// replay, window, session), run frames, report (screenshot, record, state dump).
//
// The desktop drives the frames in a loop of its own (RunPlay); a browser page has
// no loop of its own and calls Frame once per animation frame instead. Everything a
// frame needs therefore lives in the object, not on a caller's stack.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/GameHooks.h"
#include "app/GameSession.h"
#include "app/InputLog.h"
#include "app/Options.h"
#include "content/PausePort.h"
#include "platform/audio/Audio.h"
#include "platform/render/Display.h"
#include "platform/settings/DataDirLock.h"
#include "platform/settings/DesktopPrefs.h"

namespace tp {

class PointerInput;

class PlayRun {
public:
    /// Keeps `options` and `hooks` by value.
    PlayRun(Options options, GameHooks hooks);
    ~PlayRun();
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;

    /// The window's size in real pixels (before Configure); the default is the
    /// desktop's 540 x 960.
    void SetWindowSize(int width, int height) { windowWidth_ = width, windowHeight_ = height; }

    /// A phone's page (before Configure): touch texts on the pause card, a pause when
    /// the page is hidden instead of when the window loses focus, and the portrait
    /// frame as tall as the page allows.
    void SetTouchPage(bool on) { touchPage_ = on; }
    bool touchPage() const { return touchPage_; }
    /// The page went out of sight (another tab, the home screen, a lock) or is closing:
    /// pauses when the player wants that, and keeps every unsaved change. The page then
    /// hands the data folder to its storage.
    void PageHidden();

    /// Loads the content and the replay, opens the display and the session. Returns
    /// the exit code when the run must stop here (after one line on stderr), else
    /// nothing.
    std::optional<int> Configure();

    /// Handles the window's events and plays one frame. `paceFrames` holds the frame
    /// rate at the target by waiting (a desktop loop without vsync); a browser's
    /// animation frames pace themselves. False once the run is over (the window was
    /// closed, or the asked frames or seconds are played); Frame is not called again.
    bool Frame(bool paceFrames = true);

    /// Saves the screenshot, the input log and the state dump that were asked for;
    /// returns the exit code.
    int Report();

    /// Plays from `settings` in memory, touching no saved data (the desktop settings
    /// included), in `language` ("zh", "en") with the focus pause as given. Before
    /// Configure; the monkey's runs start so.
    void StartInMemory(nlohmann::json settings, std::string language, bool focusPause);

    /// An event as the window delivers it (pointer, key, focus): a window run posts it
    /// to the window's queue, a headless run takes it at the start of its next frame.
    /// Mouse positions are in the logical frame (1080 x 1920, y down, as SDL gives them).
    void Post(const SDL_Event& e);
    /// A headless run's next frame lasts `dt` seconds instead of 1/60 (a stall).
    void SetNextFrameTime(double dt) { nextDt_ = dt; }
    /// What the run took from outside so far (kept when recording, or StartInMemory).
    const InputLog& inputLog() const { return record_; }
    const InputLog& replayLog() const { return replay_; }
    bool replaying() const { return replaying_; }
    long frame() const { return frame_; }
    /// Whether the window has the focus (as the run was told).
    bool focused() const { return focused_; }
    /// The pause card of the scene now (null before Configure).
    class PauseCard* pauseCard() const { return card_; }

    GameSession* session() { return session_.get(); }
    const GameHooks& hooks() const { return hooks_; }

    /// The player's desktop settings (volumes, language, window), kept beside the save.
    const DesktopPrefs& prefs() const { return prefs_; }

    /// The program's own pause around the frame loop: while paused the scene gets no
    /// time at all (game time, real-time waits, the bot, tweens and physics stand
    /// still) and the pause card takes every press.
    bool paused() const { return paused_; }
    void SetPaused(bool on);
    /// Leaves the match for the home screen (the pause card's Home).
    void GoHome();
    void ToggleFullscreen();
    /// The settings' language switch: the other language, kept for the next runs, shown
    /// at once (the scene is built anew on the home screen).
    void SwitchLanguage();
    /// Puts the save aside as settings.json.reset-<unix time> and starts afresh on the
    /// home screen; the desktop settings stay. False (with one problem line) when the
    /// save could not be moved.
    bool ResetProgress();

private:
    PointerInput& input();
    /// One event of the window's queue (or posted to a headless run); sets `quit`.
    void TakeEvent(const SDL_Event& e, bool& quit);
    /// A key or focus change, from the window or a replay; kept for the log.
    void TakeWindowEvent(const InputLog::WindowEvent& e);
    /// The keys of the desktop game (mute, pause, fullscreen); true when one was used.
    bool HandleKey(const SDL_KeyboardEvent& key);
    void SavePrefs();
    /// Keeps the window's place, size and fullscreen state for the next start.
    void RememberWindow();
    void KeepWindowPlace();
    std::string PrefText(const std::string& what) const;

    Options o_;
    GameHooks hooks_;
    GameSession::Config cfg_;
    InputLog replay_;
    InputLog record_;
    bool replaying_ = false;
    bool recording_ = false;
    bool autoplay_ = false;
    std::unique_ptr<Display> display_;
    std::unique_ptr<GameSession> session_;
    long frames_ = -1;   // frames to play, or -1 for no limit
    double seconds_ = -1;  // seconds to play, or -1 for no limit
    double played_ = 0;
    long frame_ = 0;     // frames played
    uint64_t last_ = 0;  // performance counter at the last frame
    int windowWidth_ = 0, windowHeight_ = 0;
    DesktopPrefs prefs_;
    std::filesystem::path prefsDir_;  // empty: the prefs stay in memory
    std::unique_ptr<Audio> audio_;    // the window's sound; headless runs stay silent
    Audio* previousAudio_ = nullptr;
    bool paused_ = false;
    bool touchPage_ = false;
    std::optional<std::pair<int, int>> placeWanted_;  // a kept window place still to settle
    int placeFixes_ = 0;
    long placeUntil_ = 90;  // the frame after which a place still unsettled is left as it is
    bool logFileSet_ = false;
    DataDirLock lock_;  // this run's claim on its data folder; released last
    float pausedTimeScale_ = 1;
    class PauseCard* card_ = nullptr;  // rebuilt with the scene at every load
    std::optional<PausePage> pauseAsked_;  // taken after the frame; survives a reload
    std::vector<SDL_Event> posted_;    // a headless run's events for its next frame
    std::vector<InputLog::WindowEvent> taken_;  // this frame's keys and focus, for the log
    double nextDt_ = -1;
    bool focused_ = true;
    bool inMemory_ = false;
    nlohmann::json memorySettings_;
    std::string memoryLanguage_;
    bool memoryFocusPause_ = true;
};

}  // namespace tp
