#pragma once
// An input log: everything outside the game that a run saw, so that the run can be
// played again to the same end. The seed, the flags that change the game, and per
// frame its real frame time and the pointer events handled in it.
//
// File: one JSON object, {"format":"tidepush-input","version":1,"game":"0.1.0","seed":..,
// "flags":{...},"settings":{...},"frames":[[dt, [[kind, x, y], ...]], ...]} with kind 0 down,
// 1 move, 2 up; frames without events are written as [dt].
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/PointerEvent.h"

namespace tp {

struct InputLog {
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
    /// Reads a log; false with `error` naming the file and the fault.
    bool Load(const std::filesystem::path& file, std::string* error);
};

}  // namespace tp
