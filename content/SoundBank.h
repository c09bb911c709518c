#pragma once
// Every sound of the game, made in code at start-up: the effects of GameSounds and
// the two music loops. Nothing is read from files.
#include <vector>

#include "platform/audio/SoundClip.h"

namespace tp {

class SoundBank {
public:
    /// One clip for every GameSound name and for both music loops.
    static std::vector<SoundClip> Make(int rate = 44100);
};

}  // namespace tp
