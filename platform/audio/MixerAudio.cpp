#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <cstdio>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/Log.h"

namespace tp {
namespace {
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: effects never take it

// The sound libraries under SDL (ALSA above all) print their own complaints on the
// terminal when a machine has no sound card. Those say no more than the error SDL
// hands back, which goes to the log, so the terminal is kept out of it while the
// device opens.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

MixerAudio::MixerAudio() {
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error_ = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            open_ = true;
        }
    }
    if (open_) {
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);
        ApplyMix();
    }
    if (!open_) Log::Debug("sound: off (" + error_ + ")");
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Load(std::vector<SoundClip> clips) {
    if (!open_) return;
    for (const SoundClip& clip : clips) {
        // A WAVE image lets the mixer convert our mono samples to the device's format.
        const std::vector<uint8_t> wav = WaveFile(clip);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) {
            Log::Debug("sound: cannot load " + clip.name + " (" + Mix_GetError() + ")");
            continue;
        }
        auto it = chunks_.find(clip.name);
        if (it != chunks_.end()) {
            if (clip.name == music_) Mix_HaltChannel(kMusicChannel);
            Mix_FreeChunk(it->second);
            it->second = chunk;
        } else {
            chunks_.emplace(clip.name, chunk);
        }
    }
}

Mix_Chunk* MixerAudio::find(std::string_view name) const {
    auto it = chunks_.find(name);
    return it == chunks_.end() ? nullptr : it->second;
}

void MixerAudio::Play(std::string_view name) {
    if (!open_ || mix_.muted || held_) return;
    if (Mix_Chunk* chunk = find(name)) Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudio::PlayMusic(std::string_view name) {
    if (name == music_ && (!open_ || Mix_Playing(kMusicChannel))) return;
    music_ = std::string(name);
    if (!open_) return;
    Mix_HaltChannel(kMusicChannel);
    if (Mix_Chunk* chunk = find(name)) Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void MixerAudio::SetHeld(bool held) {
    held_ = held;
    if (!open_) return;
    if (held) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudio::ApplyMix() {
    if (!open_) return;
    const float gain = mix_.muted ? 0.0f : 1.0f;
    Mix_Volume(-1, int(mix_.effects * gain * MIX_MAX_VOLUME + 0.5f));
    Mix_Volume(kMusicChannel, int(mix_.music * gain * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace tp
