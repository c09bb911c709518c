#pragma once
// Sound output for tests: keeps the name of every effect played, in order, and the
// music asked for.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace tp {

class RecordingAudio : public Audio {
public:
    void Play(std::string_view name) override { played_.emplace_back(name); }
    void PlayMusic(std::string_view name) override { music_ = std::string(name); }

    const std::vector<std::string>& Played() const { return played_; }
    int Count(std::string_view name) const;
    void Clear() { played_.clear(); }

private:
    std::vector<std::string> played_;
};

/// Installs a recording output on the calling thread while alive.
class ScopedRecordingAudio {
public:
    ScopedRecordingAudio() : previous_(Audio::SetInstance(&audio_)) {}
    ~ScopedRecordingAudio() { Audio::SetInstance(previous_); }
    ScopedRecordingAudio(const ScopedRecordingAudio&) = delete;
    ScopedRecordingAudio& operator=(const ScopedRecordingAudio&) = delete;
    RecordingAudio& operator*() { return audio_; }
    RecordingAudio* operator->() { return &audio_; }

private:
    RecordingAudio audio_;
    Audio* previous_;
};

}  // namespace tp
