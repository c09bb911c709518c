#pragma once
// What a desktop player sets around the game, kept in `desktop.json` beside the
// settings file: sound volumes and mute, the language, pausing when the window loses
// focus, and where the window was. The game's own progress never goes here.
//
// Reading is forgiving: a missing, unreadable or malformed file, or a field of the
// wrong type, gives that field's default; nothing is renamed or reported. Writing is
// crash-safe (AtomicFile).
#include <filesystem>
#include <string>

namespace tp {

struct DesktopPrefs {
    static constexpr const char* kFileName = "desktop.json";

    float musicVolume = 0.6f;
    float effectsVolume = 0.8f;
    bool muted = false;
    std::string language;  ///< "zh", "en", or empty: follow the system
    bool pauseOnFocusLoss = true;

    struct Window {
        bool placed = false;  ///< whether x and y hold the last place (else the system places it)
        int x = 0, y = 0;
        int width = 0, height = 0;  ///< 0: the default size
        bool fullscreen = false;
    } window;

    /// The prefs of `dataDir` (defaults when there is no usable file).
    static DesktopPrefs Load(const std::filesystem::path& dataDir);
    /// Writes them into `dataDir`; false (with `error`) when that failed.
    bool Save(const std::filesystem::path& dataDir, std::string* error = nullptr) const;
};

}  // namespace tp
