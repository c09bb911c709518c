#pragma once
// The events file: every publisher SDK call as one JSON line, flushed as it is
// written so a crash or a kill loses at most the line being written.
//
// A failure to open or write reports one error line through the log and turns
// the file off for the rest of the run; the game never stops for it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/publisher/PublisherCall.h"

namespace tp {

class PublisherEventLog {
public:
    PublisherEventLog() = default;
    ~PublisherEventLog();
    PublisherEventLog(const PublisherEventLog&) = delete;
    PublisherEventLog& operator=(const PublisherEventLog&) = delete;

    /// Creates (or empties) the file at `path`; on failure logs one error, sets `error`
    /// (when given) and returns false.
    bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    /// Appends `call` as one line; does nothing when closed or after a failure.
    void Write(const PublisherCall& call);
    /// Whether lines are being written.
    bool IsOpen() const { return file_ != nullptr; }
    /// False once opening or writing has failed.
    bool Ok() const { return ok_; }

private:
    void Fail(const std::string& message);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    bool ok_ = true;
};

}  // namespace tp
