#pragma once
// The offscreen frame cost: each iteration draws one frame of the scene's render
// system, and the counters give the shapes drawn and the share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"

namespace tp {

inline void TimeDrawnFrames(benchmark::State& state, RenderSystem& rs, Display& display) {
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        rs.DrawFrame(display);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["shapes"] = double(rs.lastShapeCount());
    state.counters["share_of_60Hz_frame"] = seconds / double(state.iterations()) / (1.0 / 60.0);
}

}  // namespace tp
