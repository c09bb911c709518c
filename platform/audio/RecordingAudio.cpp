/*
 * Answers how often a name was played by scanning the whole recorded list.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

namespace tp {

int RecordingAudio::Count(std::string_view name) const {
    return int(std::count(played_.begin(), played_.end(), name));
}

}  // namespace tp
