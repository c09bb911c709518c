/*
 * Reads and writes one cohort name as a JSON object, leaving the file work to publisher_file. An
 * empty data directory gives an empty path, which Load and Save test for before they touch the
 * disk.
 */
#include "platform/publisher/CohortStore.h"

#include "platform/publisher/PublisherFile.h"

namespace tp {
namespace {
constexpr const char* kFileName = "publisher.json";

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
    const auto json = publisher_file::Load(FilePath(), error);
    if (!json) return std::nullopt;  // none yet, or unreadable (error set)
    // The type check comes before get, which would throw on a value that is not a string.
    if (!json->contains("cohort") || !(*json)["cohort"].is_string()) {
        setError(error, "publisher file '" + FilePath().string() + "' is not {\"cohort\": \"<name>\"}; ignoring it");
        return std::nullopt;
    }
    // An empty name comes back as an empty string, distinct from the nullopt of "nothing stored".
    return (*json)["cohort"].get<std::string>();
}

bool CohortStore::Save(std::string_view cohort, std::string* error) const {
    if (dataDir_.empty()) {
        setError(error, "no data directory to keep the cohort in");
        return false;
    }
    return publisher_file::Save(FilePath(), nlohmann::json{{"cohort", std::string(cohort)}}, error);
}

}  // namespace tp
