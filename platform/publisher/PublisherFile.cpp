/*
 * Loads and saves one JSON object per file, reporting failures through a return value and an
 * optional message. Load separates an absent file, which is normal, from one that is unreadable or
 * malformed. Save prepares the folder and text before handing over to AtomicFile.
 */
#include "platform/publisher/PublisherFile.h"

#include <system_error>

#include "platform/runtime/FileText.h"
#include "platform/settings/AtomicFile.h"

namespace tp::publisher_file {
namespace {
void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}
}  // namespace

std::optional<nlohmann::json> Load(const std::filesystem::path& file, std::string* error) {
    std::string text, why;
    switch (FileText::Read(file, kMaxBytes, text, &why)) {
        case FileText::Status::Ok: break;
        // Leaves `error` untouched, so a caller that needs to tell absent from broken should pass
        // in an empty string.
        case FileText::Status::Missing: return std::nullopt;
        default:
            setError(error, "publisher file '" + file.string() + "' cannot be read (" + why + "); ignoring it");
            return std::nullopt;
    }
    // With exceptions off, bad syntax yields a discarded value, which the next check catches along
    // with valid non-objects such as [1].
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        setError(error, "publisher file '" + file.string() + "' is not a JSON object; ignoring it");
        return std::nullopt;
    }
    return json;
}

bool Save(const std::filesystem::path& file, const nlohmann::json& object, std::string* error) {
    std::error_code ec;
    // A folder that already exists sets no error code.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        setError(error, "cannot create data directory '" + file.parent_path().string() + "': " + ec.message());
        return false;
    }
    const std::string text = object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string why;
    // Clears leftover temporary files for this target before the new write begins.
    AtomicFile::RemoveStaleTemps(file);
    if (!AtomicFile::Write(file, text, why)) {
        setError(error, "cannot write '" + file.string() + "': " + why);
        return false;
    }
    return true;
}

}  // namespace tp::publisher_file
