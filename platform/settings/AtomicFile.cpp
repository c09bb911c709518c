#include "platform/settings/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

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

FileSystem g_realFs;
thread_local FileSystem* t_fs = nullptr;

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string TempPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const long n = AtomicFile::Fs().Write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

int FileSystem::Open(const char* path, int flags, unsigned mode) { return ::open(path, flags, mode_t(mode)); }
long FileSystem::Write(int fd, const void* data, unsigned long size) { return long(::write(fd, data, size)); }
int FileSystem::Fsync(int fd) { return ::fsync(fd); }
int FileSystem::Close(int fd) { return ::close(fd); }
int FileSystem::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileSystem::Unlink(const char* path) { return ::unlink(path); }

FileSystem& AtomicFile::Fs() { return t_fs ? *t_fs : g_realFs; }
FileSystem* AtomicFile::SetFs(FileSystem* fs) { return std::exchange(t_fs, fs); }

bool AtomicFile::SyncDir(const std::filesystem::path& dir, std::string& error) {
    FileSystem& fs = Fs();
    int fd = fs.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = "cannot open folder " + dir.string() + ": " + ErrnoText(errno);
        return false;
    }
    bool ok = fs.Fsync(fd) == 0;
    if (!ok) error = "cannot sync folder " + dir.string() + ": " + ErrnoText(errno);
    fs.Close(fd);
    return ok;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                       std::string& error, unsigned mode) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    FileSystem& fs = Fs();
    std::filesystem::path temp;
    int fd = -1;
    // A name already taken (a planted file or link) is skipped, never opened.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = dir / (TempPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++g_tempSerial));
        fd = fs.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
        return false;
    }
    auto fail = [&](const char* what) {
        error = std::string(what) + " " + temp.string() + ": " + ErrnoText(errno);
        const int err = errno;
        if (fd >= 0) fs.Close(fd);
        fs.Unlink(temp.c_str());
        errno = err;
        return false;
    };
    if (!WriteAll(fd, contents)) return fail("cannot write");
    if (fs.Fsync(fd) != 0) return fail("cannot sync");
    int closed = fs.Close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close");
    if (fs.Rename(temp.c_str(), file.c_str()) != 0) return fail("cannot rename");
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
