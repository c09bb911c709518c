#pragma once
// An input log: everything outside the game that a run saw, so that the run can be
// played again to the same end. The seed, the flags that change the game, and per
// frame its real frame time and the pointer events handled in it.
//
// File: one JSON object, {"format":"tidepush-input","version":1,"game":"0.1.0","seed":..,
// "flags":{...},"settings":{...},"frames":[[dt, [[kind, x, y], ...]], ...]} with kind 0 down,
// 1 move, 2 up; frames without events are written as [dt]. The seed is a whole number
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

    struct Frame {
        double dt = 0;
        std::vector<PointerEvent> events;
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
