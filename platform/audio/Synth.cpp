/*
 * Mixes tones and filtered noise into one float buffer and converts the result to 16-bit samples.
 * Tone and Noise add to what is already there, so sounds may overlap, and whatever runs past the
 * end of the buffer is dropped. Clip leaves the buffer unchanged, so it can be called again with
 * another peak.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace tp {
namespace {
constexpr double kTau = 6.283185307179586;

double envelope(double t, double attack, double decay, double length) {
    if (t < 0 || t >= length) return 0;
    // With an attack of 0 the first branch is never taken, so nothing divides by zero.
    double e = t < attack ? t / attack : std::exp(-decay * (t - attack));
    // A short release at the end, so a note never stops on a step.
    const double release = std::min(0.01, length * 0.2);
    // A 0.2 s note releases over 10 ms, a 0.02 s one over 4 ms.
    if (t > length - release) e *= (length - t) / release;
    return e;
}

double wave(Wave w, double phase) {
    switch (w) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Triangle: {
            const double x = std::fmod(phase / kTau, 1.0);
            // Starts at the top: x = 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            return 4 * std::abs(x - 0.5) - 1;
        }
        case Wave::Soft: return std::sin(phase) * 0.85 + std::sin(3 * phase) * 0.15;
    }
    return 0;
}
}  // namespace

double NoteHz(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

Synth::Synth(double seconds, int rate) : rate_(rate), buf_(size_t(std::max(0.0, seconds) * rate), 0.0f) {}

void Synth::Tone(const ToneSpec& t) {
    const double to = t.to > 0 ? t.to : t.from;
    const size_t first = size_t(std::max(0.0, t.at) * rate_);
    const size_t count = size_t(t.length * rate_);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
        const double s = double(i) / rate_;
        const double k = t.length > 0 ? s / t.length : 0;
        // From 440 to 880 Hz the midpoint is about 622 Hz, half an octave up, not 660.
        double hz = t.from * std::pow(to / t.from, k);  // glides evenly in pitch
        if (t.vibrato > 0) hz *= std::pow(2.0, t.vibrato / 12.0 * std::sin(kTau * 5.5 * s));
        // Phase is summed step by step rather than computed as hz * s, so a changing pitch does
        // not make the wave jump.
        phase += kTau * hz / rate_;
        buf_[first + i] += float(t.gain * envelope(s, t.attack, t.decay, t.length) * wave(t.wave, phase));
    }
}

void Synth::Noise(const NoiseSpec& n) {
    const double to = n.cutoffTo > 0 ? n.cutoffTo : n.cutoffFrom;
    const size_t first = size_t(std::max(0.0, n.at) * rate_);
    const size_t count = size_t(n.length * rate_);
    double low = 0, low2 = 0;
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
        const double s = double(i) / rate_;
        const double k = n.length > 0 ? s / n.length : 0;
        const double cutoff = n.cutoffFrom + (to - n.cutoffFrom) * k;
        const double a = 1 - std::exp(-kTau * cutoff / rate_);
        // The state carries over between calls, so two bursts differ, while the fixed seed makes
        // the same calls give the same samples.
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        const double white = double(noiseState_ >> 8) / double(1u << 24) * 2 - 1;
        low += a * (white - low);
        low2 += a * (low - low2);  // two poles: rounder than one
        buf_[first + i] += float(n.gain * envelope(s, n.attack, n.decay, n.length) * low2 * 2.5);
    }
}

SoundClip Synth::Clip(std::string name, float peak, bool fadeEdges) const {
    SoundClip clip;
    clip.name = std::move(name);
    clip.rate = rate_;
    float top = 0;
    for (float v : buf_) top = std::max(top, std::abs(v));
    // A silent buffer stays silent instead of dividing by zero.
    const float scale = top > 0 ? peak / top : 0;
    // At 44100 Hz this is 176 samples; the half-buffer limit keeps the two fades from overlapping.
    const size_t fade = fadeEdges ? std::min(buf_.size() / 2, size_t(rate_ * 0.004)) : 0;
    clip.samples.resize(buf_.size());
    for (size_t i = 0; i < buf_.size(); ++i) {
        float v = buf_[i] * scale;
        if (i < fade) v *= float(i) / float(fade);
        if (buf_.size() - i <= fade) v *= float(buf_.size() - i - 1) / float(fade);
        clip.samples[i] = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    }
    return clip;
}

}  // namespace tp
