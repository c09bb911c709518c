#include "platform/runtime/FileText.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/vfs.h>
#endif

namespace tp {
namespace {

// Files of the kernel's own file systems (procfs, sysfs and the like) call themselves
// regular, but their contents are made on reading: some never end, some block until
// the kernel has something to say (/proc/kmsg). They are nobody's saved text.
bool OnKernelFileSystem(int fd) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    struct statfs fsInfo {};
    if (::fstatfs(fd, &fsInfo) != 0) return false;
    switch (static_cast<unsigned long>(fsInfo.f_type)) {
        case 0x9fa0:      // procfs
        case 0x62656572:  // sysfs
        case 0x64626720:  // debugfs
        case 0x74726163:  // tracefs
        case 0x73636673:  // securityfs
        case 0x62656570:  // configfs
        case 0x27e0eb:    // cgroup
        case 0x63677270:  // cgroup2
        case 0xcafe4a11:  // bpf
        case 0xde5e81e4:  // efivarfs
            return true;
        default: return false;
    }
#else
    (void)fd;
    return false;
#endif
}

}  // namespace

std::string FileText::SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " kB";
    return std::to_string(bytes) + " bytes";
}

FileText::Status FileText::Open(const std::filesystem::path& file, std::size_t maxBytes, int& fd,
                                std::string* why) {
    fd = -1;
    auto fail = [&](Status s, const std::string& reason) {
        if (why) *why = reason;
        return s;
    };
    // A device or a FIFO is not even opened when the name already shows it: opening
    // some devices does something (a tape rewinds, a terminal is taken).
    struct stat before {};
    if (::stat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return fail(Status::NotRegular, "not a regular file");
    // Non-blocking, so that opening a FIFO with no writer returns at once; the file
    // type is checked again on the open descriptor, so nothing can be swapped in between.
    int f = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f < 0) {
        const int err = errno;
        return fail(err == ENOENT ? Status::Missing : Status::Unreadable,
                    std::error_code(err, std::generic_category()).message());
    }
    struct stat st {};
    Status s = Status::Ok;
    std::string reason;
    if (::fstat(f, &st) != 0) s = Status::Unreadable, reason = std::error_code(errno, std::generic_category()).message();
    else if (!S_ISREG(st.st_mode) || OnKernelFileSystem(f)) s = Status::NotRegular, reason = "not a regular file";
    else if (st.st_size < 0 || std::size_t(st.st_size) > maxBytes) s = Status::TooLarge, reason = "larger than " + SizeText(maxBytes);
    if (s != Status::Ok) {
        ::close(f);
        return fail(s, reason);
    }
    // A regular file never blocks; clear the flag for readers that expect blocking reads.
    ::fcntl(f, F_SETFL, ::fcntl(f, F_GETFL) & ~O_NONBLOCK);
    fd = f;
    return Status::Ok;
}

FileText::Status FileText::Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                                std::string* why) {
    out.clear();
    int fd = -1;
    if (Status s = Open(file, maxBytes, fd, why); s != Status::Ok) return s;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    auto fail = [&](Status s, const std::string& reason) {
        out.clear();
        if (why) *why = reason;
        return s;
    };
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Status::Unreadable, std::error_code(errno, std::generic_category()).message());
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is read.
        if (out.size() + std::size_t(n) > maxBytes) return fail(Status::TooLarge, "larger than " + SizeText(maxBytes));
        out.append(buf, std::size_t(n));
    }
    return Status::Ok;
}

}  // namespace tp
