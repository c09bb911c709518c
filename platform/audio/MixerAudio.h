#pragma once
// Sound through SDL2_mixer: effects on their own channels, the music looping on one
// reserved channel. A machine without a usable audio device gets a silent output
// (ok() false, one log line), never a failed start.
#include <map>
#include <string>

#include "platform/audio/Audio.h"

struct Mix_Chunk;

namespace tp {

class MixerAudio : public Audio {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool ok() const { return open_; }
    const std::string& error() const { return error_; }

    void Load(std::vector<SoundClip> clips) override;
    void Play(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void SetHeld(bool held) override;

protected:
    void ApplyMix() override;

private:
    Mix_Chunk* find(std::string_view name) const;

    bool open_ = false;
    std::string error_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace tp
