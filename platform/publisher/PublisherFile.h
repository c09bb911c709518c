#pragma once
// The local publisher SDK's own small files in the data directory (the cohort
// menu's choice, the rate-us card's history): one JSON object each, read with a
// size limit and written durably. They are separate from the game's settings
// store, as a real SDK's state would be.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tp::publisher_file {

constexpr std::size_t kMaxBytes = 64 * 1024;

/// The object in `file`, or nullopt when there is none (no error) or it is not a
/// readable JSON object (`error` says why; the file is left as it is).
std::optional<nlohmann::json> Load(const std::filesystem::path& file, std::string* error = nullptr);
/// Writes `object` durably (temp file, fsync, rename), creating the folder if needed;
/// on failure the old file is intact and `error` says why.
bool Save(const std::filesystem::path& file, const nlohmann::json& object, std::string* error = nullptr);

}  // namespace tp::publisher_file
