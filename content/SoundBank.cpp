/*
 * Synthesises the game's sound effects and its two music loops in code, at the sample rate the
 * caller passes. An effect is drawn as tones and filtered noise into a Synth of fixed length,
 * which then yields a clip under the sound's GameSounds name. The music is assembled from lists of
 * chords by one shared routine that layers pad, bass, arpeggio and optional hats. Make runs it all
 * and returns the effects first, then the home loop, then the match loop.
 */
#include "content/SoundBank.h"

#include <cmath>
#include <functional>

#include "core/GameSounds.h"
#include "platform/audio/Synth.h"

namespace tp {
namespace {

// Notes as semitones from A4, so chords read as music.
constexpr double C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2;
// An octave is 12 steps, so C runs -9, 3, 15. Plain numbers allow sums such as C5 + 4 for the E
// above it.
constexpr double C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19;

// Turns a semitone number into a tone. The end frequency `to` is not set here; a caller that wants
// a glide changes the returned spec, as Defeat does.
ToneSpec Note(double at, double length, double note, float gain, Wave w = Wave::Sine, double decay = 6) {
    ToneSpec t;
    t.at = at;
    t.length = length;
    t.from = NoteHz(note);
    t.gain = gain;
    t.wave = w;
    t.decay = decay;
    return t;
}

// A bell: a sine with two quiet overtones that die faster.
void Bell(Synth& s, double at, double note, float gain, double length = 0.6) {
    // The overtones lie 12 and 19 semitones up, close to two and three times the base frequency.
    // Their higher decay values and shorter lengths leave the plain sine alone at the end.
    s.Tone(Note(at, length, note, gain, Wave::Sine, 4));
    s.Tone(Note(at, length * 0.6, note + 12, gain * 0.3f, Wave::Sine, 8));
    s.Tone(Note(at, length * 0.4, note + 19, gain * 0.12f, Wave::Sine, 12));
}

SoundClip Effect(GameSound id, int rate) {
    // The clip takes its name from the same table as the rest of the game, so the two cannot drift
    // apart.
    const std::string name(GameSounds::Name(id));
    switch (id) {
        case GameSound::PickUp: {
            // The length given to the Synth is the whole clip. In each effect here the last tone
            // or noise ends before it, as with 0.1 inside 0.12, so keep that margin when
            // lengthening a part.
            Synth s(0.12, rate);
            s.Tone({.length = 0.1, .from = 480, .to = 920, .decay = 22});
            return s.Clip(name, 0.6f);
        }
        case GameSound::Drop: {
            Synth s(0.22, rate);
            s.Tone({.length = 0.2, .from = 190, .to = 70, .decay = 14});
            s.Noise({.length = 0.08, .gain = 0.5f, .cutoffFrom = 700, .cutoffTo = 200, .decay = 30});
            return s.Clip(name, 0.75f);
        }
        case GameSound::Walk: {
            Synth s(0.16, rate);
            s.Tone({.length = 0.05, .from = 320, .to = 260, .gain = 0.8f, .wave = Wave::Triangle, .decay = 40});
            // The second footfall starts 0.03 seconds after the first has ended, a little higher
            // and quieter.
            s.Tone({.at = 0.08, .length = 0.05, .from = 360, .to = 290, .gain = 0.7f, .wave = Wave::Triangle, .decay = 40});
            return s.Clip(name, 0.35f);
        }
        case GameSound::Push: {
            Synth s(0.2, rate);
            s.Tone({.length = 0.18, .from = 120, .to = 85, .wave = Wave::Soft, .attack = 0.01, .decay = 12});
            s.Noise({.length = 0.12, .gain = 0.4f, .cutoffFrom = 450, .decay = 18});
            return s.Clip(name, 0.5f);
        }
        case GameSound::Duel: {
            Synth s(0.3, rate);
            const double bubbles[][2] = {{0.0, 620}, {0.08, 820}, {0.17, 720}};
            // Each bubble glides up to 1.6 times its start, the first from 620 to 992. The last
            // one ends at 0.24, inside the 0.3 of the clip.
            for (auto& b : bubbles) s.Tone({.at = b[0], .length = 0.07, .from = b[1], .to = b[1] * 1.6, .decay = 30});
            return s.Clip(name, 0.4f);
        }
        case GameSound::Fall: {
            Synth s(0.8, rate);
            // Three layers: a falling tone at once, the main splash from 0.05, and a weaker second
            // wash from 0.35. The splash is the last to end, at 0.75.
            s.Tone({.length = 0.25, .from = 420, .to = 140, .gain = 0.5f, .decay = 8});
            s.Noise({.at = 0.05, .length = 0.7, .cutoffFrom = 5200, .cutoffTo = 600, .attack = 0.01, .decay = 4});
            s.Noise({.at = 0.35, .length = 0.3, .gain = 0.3f, .cutoffFrom = 2500, .cutoffTo = 900, .decay = 8});
            return s.Clip(name, 0.75f);
        }
        case GameSound::MergeMedium:
        case GameSound::MergeLarge: {
            // A rising chime; the bigger merge starts a third higher and climbs further.
            const bool large = id == GameSound::MergeLarge;
            Synth s(0.7, rate);
            const double notes[] = {C5, E5, G5, C6};
            const double lift = large ? 4 : 0;
            // The medium merge plays C5, E5, G5. The large one adds 4 semitones and a fourth note,
            // giving 7, 11, 14 and 19, so it ends on E6. That last bell starts at 0.18 and ends at
            // 0.68, just inside the clip.
            for (int i = 0; i < (large ? 4 : 3); ++i) Bell(s, 0.06 * i, notes[i] + lift, 0.8f, 0.5);
            return s.Clip(name, 0.7f);
        }
        case GameSound::Giant: {
            Synth s(1.4, rate);
            for (double n : {C4, G4, C5}) s.Tone(Note(0, 1.3, n, 0.5f, Wave::Soft, 2));
            s.Tone({.length = 0.6, .from = 70, .to = 45, .attack = 0.01, .decay = 5});
            // Climbs in steps of three semitones, so five bells go from C5 (3) to exactly an
            // octave above (15).
            for (int i = 0; i < 5; ++i) Bell(s, 0.15 + 0.07 * i, C5 + 3 * i, 0.35f, 0.5);
            return s.Clip(name, 0.8f);
        }
        case GameSound::SlotCharged: {
            Synth s(0.7, rate);
            // 19 - 12 is 7, the same pitch as E5.
            Bell(s, 0, E6 - 12, 1.0f, 0.65);
            return s.Clip(name, 0.45f);
        }
        case GameSound::Coin: {
            Synth s(0.12, rate);
            s.Tone({.length = 0.05, .from = 1900, .to = 2100, .decay = 30});
            // Starts while the first tone still has 0.01 seconds to run, so the two join without a
            // gap.
            s.Tone({.at = 0.04, .length = 0.07, .from = 2800, .gain = 0.7f, .decay = 30});
            return s.Clip(name, 0.35f);
        }
        case GameSound::Victory: {
            Synth s(1.6, rate);
            const double run[] = {C5, E5, G5};
            // The notes start 0.13 apart but last 0.2, so they overlap; the last rings until 0.46,
            // across the entry of the chord at 0.42.
            for (int i = 0; i < 3; ++i) s.Tone(Note(0.13 * i, 0.2, run[i], 0.7f, Wave::Triangle, 5));
            for (double n : {C5, E5, G5, C6}) s.Tone(Note(0.42, 1.1, n, 0.35f, Wave::Triangle, 2.5));
            Bell(s, 0.42, C6 + 12, 0.25f, 1.0);
            return s.Clip(name, 0.8f);
        }
        case GameSound::Defeat: {
            Synth s(1.3, rate);
            s.Tone(Note(0, 0.35, G4, 0.8f, Wave::Triangle, 3));
            ToneSpec low = Note(0.38, 0.85, D4, 0.8f, Wave::Triangle, 2.5);
            low.to = NoteHz(D4 - 0.6);  // sags a little as it fades
            low.vibrato = 0.15;
            s.Tone(low);
            return s.Clip(name, 0.7f);
        }
        case GameSound::Tick: {
            Synth s(0.12, rate);
            s.Tone(Note(0, 0.1, A5, 1.0f, Wave::Sine, 25));
            return s.Clip(name, 0.45f);
        }
        case GameSound::Go: {
            Synth s(0.45, rate);
            Bell(s, 0, E6, 1.0f, 0.4);
            s.Tone(Note(0, 0.35, E5, 0.6f, Wave::Triangle, 6));
            return s.Clip(name, 0.55f);
        }
        case GameSound::Button: {
            Synth s(0.07, rate);
            s.Tone({.length = 0.05, .from = 760, .to = 600, .decay = 35});
            return s.Clip(name, 0.35f);
        }
    }
    // Reached by an id that has no case above: it yields an empty clip, without a name.
    return {};
}

// A loop of `bars` chords, each `barSeconds` long: a soft pad, a bass note on the
// beat and a triangle arpeggio. Every note ends inside the loop, so it repeats cleanly.
SoundClip Music(std::string name, int rate, const std::vector<std::vector<double>>& chords, double barSeconds,
                int beats, int arpPerBeat, float padGain, float arpGain, bool hats) {
    // Exactly the bars and no tail, since extra time would be heard as a pause at each repeat.
    // Four bars of 3.4 seconds make 13.6, four of 2.0 make 8.
    const double total = barSeconds * double(chords.size());
    Synth s(total, rate);
    const double beat = barSeconds / beats;
    for (size_t c = 0; c < chords.size(); ++c) {
        const double at = barSeconds * double(c);
        for (double n : chords[c]) {
            // One octave below the written chord and a full bar long, so each pad stops just where
            // the next begins.
            ToneSpec pad = Note(at, barSeconds, n - 12, padGain, Wave::Soft, 0.3);
            // Bars of two seconds or more get the full 0.4 fade-in; a shorter bar gets a fifth of
            // its length.
            pad.attack = std::min(0.4, barSeconds * 0.2);
            s.Tone(pad);
        }
        for (int b = 0; b < beats; ++b) {
            // The bass takes the chord's first note, two octaves down, so each chord must be
            // non-empty and should list its root first.
            s.Tone(Note(at + beat * b, beat * 0.9, chords[c][0] - 24, 0.5f, Wave::Sine, 5));
            // b counts from 0, so the hats fall on the second and fourth beat of a four-beat bar.
            if (hats && b % 2 == 1)
                s.Noise({.at = at + beat * b, .length = 0.05, .gain = 0.12f, .cutoffFrom = 9000, .decay = 60});
            for (int k = 0; k < arpPerBeat; ++k) {
                // The cycle has one step more than the chord, and the extra step is the first note
                // an octave higher. A triad with two notes a beat over four beats runs 0, 1, 2, 3,
                // 0, 1, 2, 3; for A minor that is A4, C5, E5, A5, twice.
                const size_t i = size_t(b * arpPerBeat + k) % (chords[c].size() + 1);
                const double n = i < chords[c].size() ? chords[c][i] : chords[c][0] + 12;
                // Each note fills 95 percent of its step: with beats of 0.5 seconds and two notes
                // a beat, 0.2375 of 0.25.
                s.Tone(Note(at + beat * b + beat / arpPerBeat * k, beat / arpPerBeat * 0.95, n, arpGain,
                            Wave::Triangle, 7));
            }
        }
    }
    return s.Clip(std::move(name), 0.5f, false);
}

}  // namespace

// Every clip is rendered in full during this call, so its cost grows with the rate and the total
// length of sound.
std::vector<SoundClip> SoundBank::Make(int rate) {
    std::vector<SoundClip> out;
    for (GameSound id : GameSounds::kAll) out.push_back(Effect(id, rate));
    // Home: slow and calm (C, Am, F, G at about 70 beats a minute).
    out.push_back(Music(std::string(GameSounds::Name(GameMusic::Home)), rate,
                        {{C5, E5, G5}, {A4, C5, E5}, {F4, A4, C5}, {G4, B4, D5}}, 3.4, 4, 1, 0.18f, 0.22f, false));
    // Match: brighter and quicker (Am, F, C, G at 120).
    out.push_back(Music(std::string(GameSounds::Name(GameMusic::Match)), rate,
                        {{A4, C5, E5}, {F4, A4, C5}, {C5, E5, G5}, {G4, B4, D5}}, 2.0, 4, 2, 0.14f, 0.26f, true));
    return out;
}

}  // namespace tp
