/*
 * Holds what all outputs share: the clamped mix, the per-thread choice of output, and the packing
 * of a clip's samples into a WAVE image in memory, which the mixer output loads.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <utility>

namespace tp {
namespace {
thread_local Audio* t_installed = nullptr;

// Low byte first, as WAVE requires whatever the machine's own byte order: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
void tag(std::vector<uint8_t>& out, const char* t) { out.insert(out.end(), t, t + 4); }
}  // namespace

void Audio::SetMix(AudioMix mix) {
    mix.music = std::clamp(mix.music, 0.0f, 1.0f);
    mix.effects = std::clamp(mix.effects, 0.0f, 1.0f);
    // Stored before `ApplyMix`, since overrides read the volumes from `mix_`.
    mix_ = mix;
    ApplyMix();
}

Audio& Audio::Instance() {
    if (t_installed) return *t_installed;
    thread_local SilentAudio silent;
    return silent;
}

Audio* Audio::SetInstance(Audio* audio) { return std::exchange(t_installed, audio); }

std::vector<uint8_t> WaveFile(const SoundClip& clip) {
    const uint32_t bytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + bytes);
    tag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36: 1000 samples make 2000
    // data bytes, 2036 here and 2044 in all.
    put32(out, 36 + bytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(clip.rate));
    put32(out, uint32_t(clip.rate) * 2);
    put16(out, 2);
    put16(out, 16);
    tag(out, "data");
    put32(out, bytes);
    for (int16_t s : clip.samples) put16(out, uint16_t(s));
    return out;
}

}  // namespace tp
