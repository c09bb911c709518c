#include "platform/publisher/CohortStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/settings/DurableWrites.h"

namespace tp {
namespace {
constexpr const char* kFileName = "publisher.json";

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}
}  // namespace

CohortStore::CohortStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path CohortStore::FilePath() const {
    return dataDir_.empty() ? std::filesystem::path{} : dataDir_ / kFileName;
}

std::optional<std::string> CohortStore::Load(std::string* error) const {
    if (dataDir_.empty()) return std::nullopt;
    const auto path = FilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // no choice made yet
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object() || !json.contains("cohort") || !json["cohort"].is_string()) {
        setError(error, "publisher file '" + path.string() + "' is not {\"cohort\": \"<name>\"}; ignoring it");
        return std::nullopt;
    }
    return json["cohort"].get<std::string>();
}

bool CohortStore::Save(std::string_view cohort, std::string* error) const {
    if (dataDir_.empty()) {
        setError(error, "no data directory to keep the cohort in");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        setError(error, "cannot create data directory '" + dataDir_.string() + "': " + ec.message());
        return false;
    }
    const auto path = FilePath();
    const auto temp = path.string() + ".tmp";
    const std::string text =
        nlohmann::json{{"cohort", std::string(cohort)}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, "cannot write '" + temp + "': " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = written ? errno : savedErrno;
        ::unlink(temp.c_str());
        setError(error, "cannot write '" + path.string() + "': " + std::strerror(err));
        return false;
    }
    // The rename is only durable once the directory entry itself is on disk.
    int dirFd = ::open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    DurableWrites::Written(path);
    return true;
}

}  // namespace tp
