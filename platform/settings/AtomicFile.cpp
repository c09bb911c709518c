#include "platform/settings/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/settings/DurableWrites.h"

namespace tp {
namespace {

// Distinguishes the temporaries of several writes in one process (threads, or a
// write that failed and left nothing behind but its number).
std::atomic<unsigned long> g_tempSerial{0};

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string TempPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

bool AtomicFile::SyncDir(const std::filesystem::path& dir, std::string& error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open folder " + dir.string() + ": " + ErrnoText(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "cannot sync folder " + dir.string() + ": " + ErrnoText(errno);
    ::close(fd);
    return ok;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                       std::string& error, unsigned mode) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::path temp;
    int fd = -1;
    // A name already taken (a planted file or link) is skipped, never opened.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / (TempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++g_tempSerial));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode_t(mode));
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
        return false;
    }
    auto fail = [&](const char* what) {
        error = std::string(what) + " " + temp.string() + ": " + ErrnoText(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, contents)) return fail("cannot write");
    if (::fsync(fd) != 0) return fail("cannot sync");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename");
    // The new contents are in place; only the rename's own durability is left.
    if (!SyncDir(dir, error)) return false;
    DurableWrites::Written(file);
    return true;
}

void AtomicFile::RemoveStaleTemps(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = TempPrefix(file);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [p, err] = std::from_chars(first, last, pid);
        if (err != std::errc() || p == first || p == last || *p != '-' || pid <= 0) continue;
#ifndef __EMSCRIPTEN__
        // A live writer (this process included) may be about to rename its temporary.
        if (pid == long(::getpid())) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
#endif
        // (A browser page is one process with one fixed pid and its own copy of the
        // folder: a temporary found there is always left from an earlier visit.)
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

}  // namespace tp
