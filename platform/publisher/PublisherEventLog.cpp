/*
 * Keeps one stdio stream for the calls, where a null stream means off: Open starts it afresh,
 * Write appends, and any failure goes through Fail, which closes the stream so that later writes
 * do nothing.
 */
#include "platform/publisher/PublisherEventLog.h"

#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

namespace tp {

PublisherEventLog::~PublisherEventLog() {
    if (file_) std::fclose(file_);
}

bool PublisherEventLog::Open(const std::filesystem::path& path, std::string* error) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_ = path;
    // Opening again clears an earlier failure.
    ok_ = true;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Fail("cannot open events file '" + path.string() + "': " + std::strerror(errno));
        if (error) *error = "cannot open events file '" + path.string() + "'";
        return false;
    }
    return true;
}

void PublisherEventLog::Write(const PublisherCall& call) {
    if (!file_) return;
    const std::string line = call.ToJsonLine() + "\n";
    // A short write skips the flush, and either failure ends the log.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
        Fail("cannot write events file '" + path_.string() + "': " + std::strerror(errno));
}

void PublisherEventLog::Fail(const std::string& message) {
    Log::Problem(message);
    ok_ = false;
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

}  // namespace tp
