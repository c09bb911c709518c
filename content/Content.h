#pragma once
// The authored content of the game, loaded once at start-up and then shared
// read-only by every scene (several matches may run on several threads).
//
// A content folder holds data/levels_normal.json, data/levels_easier.json,
// data/match.json, data/screens.json, data/strings.json, data/themes.json and data/troops.json. Loading checks every file
// completely; the first problem is one line naming the file and the field, and the
// program ends with kExitCode.
#include <filesystem>
#include <memory>
#include <string>

#include "content/MatchAuthoring.h"
#include "content/ScreensData.h"
#include "content/Strings.h"
#include "content/ThemesData.h"
#include "content/TroopData.h"
#include "core/LevelData.h"

namespace tp {

class Content {
public:
    /// Exit code of a start-up that found bad content.
    static constexpr int kExitCode = 3;

    std::filesystem::path dir;
    std::shared_ptr<const LevelData> normalLevels;
    std::shared_ptr<const LevelData> easierLevels;
    MatchAuthoring match;
    ScreensData screens;
    StringTable strings;
    ThemesData themes;
    std::shared_ptr<const TroopData> troops;

    /// The content folder of this build (the source tree's content/), independent of
    /// the current directory.
    static std::filesystem::path DefaultDir();
    /// Reads and checks the folder (empty: DefaultDir()) without installing it.
    static std::shared_ptr<const Content> Read(const std::filesystem::path& dir, std::string* error);
    /// Reads, checks and installs the folder as the current content; on failure the
    /// current content is left as it was and `error` gets the one line.
    static bool Load(const std::filesystem::path& dir, std::string* error);
    /// The installed content, or null before a successful Load.
    static std::shared_ptr<const Content> Current();
    /// The installed content, loading the default folder first when none is; null
    /// (and an error line in the log) when that fails.
    static std::shared_ptr<const Content> CurrentOrDefault();
};

}  // namespace tp
