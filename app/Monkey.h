#pragma once
// The monkey: a random and impatient player who knows nothing of the game. It plays
// the whole game through the window's own input (PlayRun::Post: pointer presses and
// drags, the keys Esc, P, M and F11, the window's focus lost and gained), with a
// bias towards what is there to press (the buttons a finger reaches, the charged
// troops, the troops on the field), and idles, stalls of many seconds and restarts
// of the game in between. Advertisements behave as in the window (they wait for
// their close button), so their cards are walked too.
//
// A run of N events is a row of game runs ("restarts"), each from the progress the
// one before left, in memory: no saved data is touched. Each keeps its input log; a
// fault ends the monkey with the seed, the event index and that log, which
// `--replay` plays back to the same fault:
//   - a crash, a sanitizer report, a failed assertion (the log is written on the way
//     down);
//   - a screen stuck where a change is due (MonkeyWatch, also run by the replay).
// Its last line: "monkey: N events, K screens, F faults" (K: the screens reached).
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "app/GameHooks.h"
#include "app/Options.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"

namespace tp {

class Button;
class PlayRun;

/// What the player sees now, as one name: "video", "pause-settings", "home", ...
std::string ScreenOf(PlayRun& run);

/// The checks made after every frame of a monkey's run and of its replay: a state
/// stuck where a screen change is due.
class MonkeyWatch {
public:
    /// Watches the clicks of `run`'s buttons for as long as it lives.
    explicit MonkeyWatch(PlayRun& run);
    ~MonkeyWatch();
    MonkeyWatch(const MonkeyWatch&) = delete;
    MonkeyWatch& operator=(const MonkeyWatch&) = delete;
    /// After a frame: a line saying what is stuck, or empty.
    std::string Check(PlayRun& run);
    const std::map<std::string, long>& screens() const { return screens_; }
    /// The last clicks, "name on screen at frame F", oldest first (for a fault's report).
    std::string LastClicks() const;

private:
    PlayRun& run_;
    EventToken clickToken_ = 0;
    std::string screen_;
    long frame_ = 0;
    long pausedNoCard_ = 0;     // frames paused with no pause card up
    long nothingToPress_ = 0;   // frames with no button a finger reaches
    long sinceScan_ = 1 << 30;
    // The last click on a button that leaves its screen, until the screen changes.
    Ref<Button> pressed_;
    std::string pressedName_, pressedOn_;
    long pressedAt_ = -1;
    std::map<std::string, long> screens_;  // screen -> times reached
    std::deque<std::string> clicks_;
};

/// `--monkey N`: returns the exit code (1 on a fault).
int RunMonkey(const Options& o, const GameHooks& hooks);

}  // namespace tp
