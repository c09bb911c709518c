#pragma once
// One sound as samples: mono, signed 16-bit, at `rate` samples per second.
#include <cstdint>
#include <string>
#include <vector>

namespace tp {

struct SoundClip {
    std::string name;
    int rate = 44100;
    std::vector<int16_t> samples;

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

/// The clip as a complete RIFF/WAVE file image (PCM, mono, 16-bit).
std::vector<uint8_t> WaveFile(const SoundClip& clip);

}  // namespace tp
