/*
 * Sends each log line to up to three places in turn: the calling thread's sink, the shared log
 * file and stderr. The sink is per thread and needs no lock, while the file is process-wide and
 * guarded by its mutex. LogCapture borrows the sink slot for its lifetime and hands the earlier
 * sink back.
 */
#include "platform/runtime/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {
thread_local Log::Sink t_sink;
std::atomic<bool> g_verbose{false};
std::atomic<bool> g_echo{true};

struct LogFile {
    std::mutex mutex;
    std::FILE* f = nullptr;
    std::string path;
    long size = 0;
    long max = 1 << 20;

    void open() {
        // The player's own: 0600 whatever the umask, also a log an older game left 0644.
        f = nullptr;
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return;
        // Mode bits passed to open count only on creation, so an existing 0644 file (0644 & 077 =
        // 044) is tightened here.
        if (struct stat st {}; ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077)) ::fchmod(fd, 0600);
        f = ::fdopen(fd, "a");
        if (!f) {
            ::close(fd);
            return;
        }
        // Appending continues an existing file, so its present length must count towards the
        // limit.
        std::fseek(f, 0, SEEK_END);
        size = std::ftell(f);
    }
    void write(const char* prefix, std::string_view line) {
        std::lock_guard lock(mutex);
        if (!f) return;
        const long n = long(std::char_traits<char>::length(prefix) + line.size() + 1);
        // With max 100 and size 90, an 18-byte line rotates first. An empty file takes a line of
        // any length, since rotating would gain no room.
        if (size > 0 && size + n > max) {
            std::fclose(f);
            std::rename(path.c_str(), (path + ".1").c_str());
            open();
            if (!f) return;
        }
        std::fprintf(f, "%s%.*s\n", prefix, int(line.size()), line.data());
        std::fflush(f);
        size += n;
    }
};
LogFile& logFile() {
    static LogFile file;
    return file;
}
// Lets writers skip the mutex when no file is set; relaxed order is enough because LogFile::write
// checks f again under the lock.
std::atomic<bool> g_hasFile{false};

void write(LogLevel level, std::string_view line, bool problem = false) {
    if (t_sink) t_sink(level, std::string(line));
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (g_hasFile.load(std::memory_order_relaxed)) logFile().write(prefix, line);
    if (!g_echo.load(std::memory_order_relaxed)) return;
    // Echo off has already returned above, so it silences problems too.
    if (problem || g_verbose.load(std::memory_order_relaxed))
        std::fprintf(stderr, "%s%.*s\n", prefix, int(line.size()), line.data());
}
}  // namespace

void Log::Debug(std::string_view line) { write(LogLevel::Debug, line); }
void Log::Error(std::string_view line) { write(LogLevel::Error, line); }
void Log::Problem(std::string_view line) { write(LogLevel::Error, line, true); }

bool Log::SetFile(const std::string& file, long maxBytes) {
    LogFile& lf = logFile();
    std::lock_guard lock(lf.mutex);
    if (lf.f) std::fclose(lf.f);
    lf.f = nullptr;
    lf.path = file;
    lf.max = maxBytes > 0 ? maxBytes : 1;
    if (!file.empty()) lf.open();
    g_hasFile = lf.f != nullptr;
    return file.empty() || lf.f;
}
Log::Sink Log::SetSink(Sink sink) { std::swap(sink, t_sink); return sink; }
void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
void Log::SetEcho(bool echo) { g_echo = echo; }

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel l, const std::string& s) { lines_.push_back({l, s}); });
}
// Must run on the constructing thread, and nested captures must end in reverse order, or the wrong
// sink is restored.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::has(std::string_view text, LogLevel level) const {
    for (auto& l : lines_) if (l.level == level && l.text == text) return true;
    return false;
}
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) if (l.text == text) ++n;
    return n;
}

}  // namespace tp
