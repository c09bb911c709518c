#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include "platform/runtime/SdlLibrary.h"
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/runtime/Log.h"

namespace tp {

// Every mixer function the output calls, by its own name and type.
#define TP_MIXER_CALLS(X)                                                                                  \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_ReserveChannels) X(Mix_LoadWAV_RW) \
    X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing) X(Mix_Pause)             \
    X(Mix_Resume) X(Mix_Volume)

struct MixerCalls {
#define TP_MIXER_POINTER(f) decltype(&::f) f = nullptr;
    TP_MIXER_CALLS(TP_MIXER_POINTER)
#undef TP_MIXER_POINTER
};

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
#ifdef __EMSCRIPTEN__
// The browser build links the mixer statically.
const MixerCalls* OpenMixer(const char*, std::string&) {
    static const MixerCalls linked = [] {
        MixerCalls c;
#define TP_MIXER_LINKED(f) c.f = &::f;
        TP_MIXER_CALLS(TP_MIXER_LINKED)
#undef TP_MIXER_LINKED
        return c;
    }();
    return &linked;
}
#else
// Opens the mixer library `file` once per process and finds its functions; null (and
// why in `error`) when the library or one of the functions is missing. A library
// that opened stays mapped until the program ends, so a later window's sound opens
// it at no cost.
const MixerCalls* OpenMixer(const char* file, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, MixerCalls, std::less<>> opened;
    std::lock_guard lock(mutex);
    if (auto it = opened.find(file); it != opened.end()) return &it->second;
    void* lib = SDL_LoadObject(file);
    if (!lib) {
        error = std::string("no mixer library: ") + SDL_GetError();
        return nullptr;
    }
    MixerCalls c;
#define TP_MIXER_FIND(f)                                                            \
    c.f = reinterpret_cast<decltype(c.f)>(SDL_LoadFunction(lib, #f));               \
    if (!c.f) {                                                                     \
        error = std::string(file) + " lacks " #f;                                   \
        SDL_UnloadObject(lib);                                                      \
        return nullptr;                                                             \
    }
    TP_MIXER_CALLS(TP_MIXER_FIND)
#undef TP_MIXER_FIND
    return &opened.emplace(file, c).first->second;
}
#endif

}  // namespace

MixerAudio::MixerAudio(const char* library) {
    if (const MixerCalls* lib = OpenMixer(library, error_)) {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = SDL_GetError();
        } else if (lib->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error_ = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            lib_ = lib;
        }
    }
    if (lib_) {
        lib_->Mix_AllocateChannels(kChannels);
        lib_->Mix_ReserveChannels(1);
        ApplyMix();
    } else {
        Log::Debug("sound: off (" + error_ + ")");
    }
}

MixerAudio::~MixerAudio() {
    if (!lib_) return;
    lib_->Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) lib_->Mix_FreeChunk(chunk);
    chunks_.clear();
    lib_->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Load(std::vector<SoundClip> clips) {
    if (!lib_) return;
    for (const SoundClip& clip : clips) {
        // A WAVE image lets the mixer convert our mono samples to the device's format.
        const std::vector<uint8_t> wav = WaveFile(clip);
        Mix_Chunk* chunk = lib_->Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) {
            Log::Debug("sound: cannot load " + clip.name + " (" + Mix_GetError() + ")");
            continue;
        }
        auto it = chunks_.find(clip.name);
        if (it != chunks_.end()) {
            if (clip.name == music_) lib_->Mix_HaltChannel(kMusicChannel);
            lib_->Mix_FreeChunk(it->second);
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
    if (!lib_ || mix_.muted || held_) return;
    if (Mix_Chunk* chunk = find(name)) lib_->Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

void MixerAudio::PlayMusic(std::string_view name) {
    if (name == music_ && (!lib_ || lib_->Mix_Playing(kMusicChannel))) return;
    music_ = std::string(name);
    if (!lib_) return;
    lib_->Mix_HaltChannel(kMusicChannel);
    if (Mix_Chunk* chunk = find(name)) lib_->Mix_PlayChannelTimed(kMusicChannel, chunk, -1, -1);
}

void MixerAudio::SetHeld(bool held) {
    held_ = held;
    if (!lib_) return;
    if (held) lib_->Mix_Pause(-1);
    else lib_->Mix_Resume(-1);
}

void MixerAudio::ApplyMix() {
    if (!lib_) return;
    const float gain = mix_.muted ? 0.0f : 1.0f;
    lib_->Mix_Volume(-1, int(mix_.effects * gain * MIX_MAX_VOLUME + 0.5f));
    lib_->Mix_Volume(kMusicChannel, int(mix_.music * gain * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace tp
