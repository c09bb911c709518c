#pragma once
// A small additive synthesiser for making sounds in code: tones with a pitch glide
// and a soft envelope, and filtered noise, mixed into one buffer and turned into a clip.
//
//     Synth s(0.4);                       // 0.4 s long
//     s.Tone({.at = 0, .length = 0.3, .from = 440, .to = 880});
//     SoundClip pop = s.Clip("pickup", 0.7f);
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace tp {

enum class Wave { Sine, Triangle, Soft };  // Soft: sine with a little third harmonic

struct ToneSpec {
    double at = 0;        ///< start, seconds
    double length = 0.2;  ///< seconds, envelope included
    double from = 440;    ///< pitch at the start, Hz
    double to = 0;        ///< pitch at the end, Hz (0: same as from)
    float gain = 1;
    Wave wave = Wave::Sine;
    double attack = 0.005;  ///< seconds
    double decay = 6;       ///< exponential fall per second after the attack (0: flat)
    double vibrato = 0;     ///< depth in semitones at 5.5 Hz
};

struct NoiseSpec {
    double at = 0;
    double length = 0.2;
    float gain = 1;
    double cutoffFrom = 3000;  ///< low-pass cutoff at the start, Hz
    double cutoffTo = 0;       ///< at the end (0: same)
    double attack = 0.003;
    double decay = 10;
};

class Synth {
public:
    explicit Synth(double seconds, int rate = 44100);

    void Tone(const ToneSpec& t);
    void Noise(const NoiseSpec& n);
    /// The mix scaled so that its loudest sample is `peak` of full scale; a fade of a
    /// few milliseconds at both ends keeps the edges from clicking (not for loops).
    SoundClip Clip(std::string name, float peak = 0.8f, bool fadeEdges = true) const;

    int rate() const { return rate_; }
    double seconds() const { return double(buf_.size()) / rate_; }

private:
    int rate_;
    std::vector<float> buf_;
    unsigned noiseState_ = 0x1234567u;
};

/// The frequency of a note `semitones` from A4 (440 Hz).
double NoteHz(double semitones);

}  // namespace tp
