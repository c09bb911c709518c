#pragma once
// Reading a whole small file that someone else may have put there: the game's saves,
// its content, a replay. Only a regular file is read (a symlink to one is followed);
// a FIFO, a device or a folder in its place is refused at once instead of blocking or
// streaming for ever, and so is a file larger than the caller's limit.
#include <cstddef>
#include <filesystem>
#include <string>

namespace tp {

struct FileText {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };

    /// Reads `file` into `out` (replacing it) when it is a regular file of at most
    /// `maxBytes` bytes. Otherwise `out` is left empty and `why` (when given) gets a
    /// short reason such as "not a regular file" or "larger than 16 MB".
    static Status Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                       std::string* why = nullptr);

    /// Opens `file` for reading under the same rules (regular, at most `maxBytes` now),
    /// for a caller that streams it; `fd` is the open descriptor on Ok (the caller
    /// closes it) and -1 otherwise.
    static Status Open(const std::filesystem::path& file, std::size_t maxBytes, int& fd, std::string* why = nullptr);

    /// "16 MB", "512 kB" or "300 bytes": a limit as the reason texts name it.
    static std::string SizeText(std::size_t bytes);
};

}  // namespace tp
