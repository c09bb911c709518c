/*
 * Holds a folder by keeping a locked descriptor open: Take stores it in fd_ only once the lock is
 * won, and Release closes it.
 */
#include "platform/settings/DataDirLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tp {

DataDirLock::~DataDirLock() { Release(); }

void DataDirLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    // Keeps a second Release, such as the destructor's, from closing a descriptor number since
    // reused.
    fd_ = -1;
}

DataDirLock::Result DataDirLock::Take(const std::filesystem::path& dataDir, std::string* why) {
    // The lock belongs to the open file, so a retake would otherwise collide with this object's
    // own.
    Release();
#ifdef __EMSCRIPTEN__
    // A page is one game: its folder is its own copy in memory.
    (void)dataDir, (void)why;
    return Result::Held;
#else
    const std::filesystem::path file = dataDir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (why) *why = "cannot open " + file.string() + ": " + std::error_code(errno, std::generic_category()).message();
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        if (err == EINTR) continue;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Taken;
        if (why) *why = "cannot lock " + file.string() + ": " + std::error_code(err, std::generic_category()).message();
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
#endif
}

}  // namespace tp
