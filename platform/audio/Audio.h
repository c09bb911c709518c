#pragma once
// The sound output: one-shot effects and one looping music track, both by name.
//
// The names and the sounds behind them belong to the game; an output only plays
// what it was given (`Load`). The mix (music and effects volume, mute) is kept here
// so that every output, the recording one included, applies it the same way.
//
// Each thread reaches its output through `Instance()`: a silent one unless the
// window installs a real one, so headless runs and tests never need a device.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace tp {

struct AudioMix {
    float music = 0.6f;    ///< 0..1
    float effects = 0.8f;  ///< 0..1
    bool muted = false;
};

class Audio {
public:
    virtual ~Audio() = default;

    /// Takes the clips that later calls name; a clip of a known name replaces it.
    virtual void Load(std::vector<SoundClip> clips) { (void)clips; }
    /// Plays the effect `name` once, over whatever plays; an unknown name is silent.
    virtual void Play(std::string_view name) = 0;
    /// Loops the music `name` from its start (the same name again keeps it going);
    /// empty stops the music.
    virtual void PlayMusic(std::string_view name) = 0;
    /// Holds every sound where it is (the program's pause), or lets it go on.
    virtual void SetHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    /// The music playing (or asked for while muted), or empty.
    const std::string& music() const { return music_; }

    const AudioMix& mix() const { return mix_; }
    /// Clamps the volumes to 0..1 and applies them at once.
    void SetMix(AudioMix mix);
    void ToggleMute() { AudioMix m = mix_; m.muted = !m.muted; SetMix(m); }

    /// The calling thread's output: the installed one, else a silent one.
    static Audio& Instance();
    /// Installs `audio` for the calling thread (nullptr restores the silent one); the
    /// caller keeps ownership and uninstalls it before destroying it. Returns the previous one.
    static Audio* SetInstance(Audio* audio);

protected:
    /// Called after the mix changed.
    virtual void ApplyMix() {}
    std::string music_;
    AudioMix mix_;
    bool held_ = false;
};

/// Plays nothing; remembers the music asked for.
class SilentAudio : public Audio {
public:
    void Play(std::string_view) override {}
    void PlayMusic(std::string_view name) override { music_ = std::string(name); }
};

}  // namespace tp
