#pragma once
// An input log: everything outside the game that a run saw, so that the run can be
// played again to the same end. The seed, the flags that change the game, and per
// frame its real frame time and the pointer events handled in it.
//
// File: one JSON object, {"format":"tidepush-input","version":1,"game":"0.1.0","seed":..,
// "flags":{...},"settings":{...},"frames":[[dt, [[kind, x, y], ...]], ...]} with kind 0 down,
// 1 move, 2 up (a pointer event as the frame's pointer phase handled it), 3 a key (x the
// key's code) and 4 the window's focus (x 0 lost, 1 gained), both as the frame took them
// before its pointer phase, so written first; frames without events are written as [dt].
// The seed is a whole number
// from 0 to 2^64 - 1, frame times are 0 to 10 seconds, "settings" holds what the
// settings store can (32-bit ints, finite floats, texts).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/PointerEvent.h"

namespace tp {

struct InputLog {
    /// What a log may hold: about four and a half hours at 60 frames a second, in a
    /// file of at most 64 MB; a longer run is not recorded and a bigger file not read.
    static constexpr std::size_t kMaxFrames = 1000000;
    static constexpr std::size_t kMaxEventsPerFrame = 64;
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;
    /// Event positions lie within this of the logical frame's origin.
    static constexpr double kMaxCoordinate = 100000;

    /// What the window told the run outside the pointer: a key went down, or the
    /// focus changed.
    struct WindowEvent {
        enum class Kind { Key = 3, Focus = 4 };
        Kind kind = Kind::Key;
        int value = 0;  // the key's code, or 1 focus gained, 0 lost
        bool operator==(const WindowEvent&) const = default;
    };
    struct Frame {
        double dt = 0;
        std::vector<PointerEvent> events;
        std::vector<WindowEvent> window;  // taken before the frame's pointer events
    };
    std::string gameVersion;  // the program that recorded it; a replay needs the same
    uint64_t seed = 0;
    std::map<std::string, std::string> flags;  // e.g. cohort, noReward, autoplay
    nlohmann::json settings;  // the settings store when the run began
    std::vector<Frame> frames;

    /// Writes the log durably (temp file, rename); false with `error` set on failure.
    bool Save(const std::filesystem::path& file, std::string* error) const;
    /// Reads a log, checking every field's type and range; false with `error` naming
    /// the file and the first fault (the log is then empty).
    bool Load(const std::filesystem::path& file, std::string* error);
};

}  // namespace tp
