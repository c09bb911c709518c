#pragma once
// The local publisher SDK's own small file, `publisher.json` in the data
// directory, holding the cohort last chosen in the cohort debug menu:
// {"cohort": "<name>"}. It is separate from the game's settings store, as a
// real SDK's state would be.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

class CohortStore {
public:
    /// An empty `dataDir` keeps nothing on disk: Load finds nothing and Save fails.
    explicit CohortStore(std::filesystem::path dataDir);

    /// The stored cohort, or nullopt when there is no file or it is unreadable; an
    /// unreadable file sets `error` and is left as it is.
    std::optional<std::string> Load(std::string* error = nullptr) const;
    /// Writes `cohort` durably (temp file, fsync, rename), creating the data directory
    /// if needed; on failure the old file is intact and `error` says why.
    bool Save(std::string_view cohort, std::string* error = nullptr) const;
    /// Where the file lives (empty without a data directory).
    std::filesystem::path FilePath() const;

private:
    std::filesystem::path dataDir_;
};

}  // namespace tp
