#pragma once
// Sound through SDL2_mixer: effects on their own channels, the music looping on one
// reserved channel. A machine without a usable audio device gets a silent output
// (ok() false, one log line), never a failed start.
//
// On the desktop the mixer library is opened here, when the window's sound starts,
// not by the program's loader: with it come thirteen libraries that nothing else
// uses (fluidsynth and its GLib objects, JACK, the music decoders), which every
// other run (headless, the simulator, --version) would otherwise map at start. A
// machine without it plays silent, as one without a device. The browser build links
// the mixer in and ignores the name.
#include <map>
#include <string>

#include "platform/audio/Audio.h"

struct Mix_Chunk;

namespace tp {

struct MixerCalls;

class MixerAudio : public Audio {
public:
    /// The mixer library's file name, as the dynamic loader looks it up.
    static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

    explicit MixerAudio(const char* library = kLibrary);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool ok() const { return lib_ != nullptr; }
    const std::string& error() const { return error_; }
    /// How many clips the mixer holds (those it could not take are left out).
    size_t clipCount() const { return chunks_.size(); }

    void Load(std::vector<SoundClip> clips) override;
    void Play(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void SetHeld(bool held) override;

protected:
    void ApplyMix() override;

private:
    Mix_Chunk* find(std::string_view name) const;

    const MixerCalls* lib_ = nullptr;  // the mixer's functions; set while open
    std::string error_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace tp
