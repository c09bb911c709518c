/*
 * Keeps a single string on disk as the "cohort" key of a small JSON object. Load sorts its
 * outcomes into a value, a silent nothing and a nothing with a message, so a first run without a
 * file is not reported as a problem. Save builds the whole text before it touches the target and
 * leaves the replacement to AtomicFile. Nothing is cached between calls, so each one goes by the
 * directory given at construction.
 */
#include "platform/publisher/CohortStore.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/runtime/FileText.h"
#include "platform/settings/AtomicFile.h"

namespace tp {
namespace {
constexpr const char* kFileName = "publisher.json";
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Load writes through here only on failure and never clears `error`, so a caller that tests the
// string for emptiness must pass it in empty.
void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}
}  // namespace

CohortStore::CohortStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path CohortStore::FilePath() const {
    return dataDir_.empty() ? std::filesystem::path{} : dataDir_ / kFileName;
}

std::optional<std::string> CohortStore::Load(std::string* error) const {
    if (dataDir_.empty()) return std::nullopt;
    const auto path = FilePath();
    std::string text, why;
    switch (FileText::Read(path, kMaxFileBytes, text, &why)) {
        case FileText::Status::Ok: break;
        case FileText::Status::Missing: return std::nullopt;  // no choice made yet
        default:
            setError(error, "publisher file '" + path.string() + "' cannot be read (" + why + "); ignoring it");
            return std::nullopt;
    }
    // With exceptions off, bad syntax gives a discarded value instead of a throw. The tests run
    // left to right, so the key is looked up only in an object; {"cohort": 5} parses but fails the
    // last one.
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object() || !json.contains("cohort") || !json["cohort"].is_string()) {
        setError(error, "publisher file '" + path.string() + "' is not {\"cohort\": \"<name>\"}; ignoring it");
        return std::nullopt;
    }
    // An empty string is a stored value too: it comes back as "" and not as nullopt.
    return json["cohort"].get<std::string>();
}

bool CohortStore::Save(std::string_view cohort, std::string* error) const {
    if (dataDir_.empty()) {
        setError(error, "no data directory to keep the cohort in");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // A directory that already exists leaves `ec` clear, so only a real failure stops the save.
    if (ec) {
        setError(error, "cannot create data directory '" + dataDir_.string() + "': " + ec.message());
        return false;
    }
    // Without the replace handler, dump would throw on a name that is not valid UTF-8; with it the
    // bad bytes are written as U+FFFD.
    const std::string text =
        nlohmann::json{{"cohort", std::string(cohort)}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    AtomicFile::RemoveStaleTemps(FilePath());
    if (!AtomicFile::Write(FilePath(), text, why)) {
        setError(error, "cannot write '" + FilePath().string() + "': " + why);
        return false;
    }
    return true;
}

}  // namespace tp
