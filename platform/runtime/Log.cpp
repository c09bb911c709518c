#include "platform/runtime/Log.h"

#include <atomic>
#include <cstdio>

namespace tp {
namespace {
thread_local Log::Sink t_sink;
std::atomic<bool> g_verbose{false};
std::atomic<bool> g_echo{true};

void write(LogLevel level, std::string_view line) {
    if (t_sink) t_sink(level, std::string(line));
    if (!g_echo.load(std::memory_order_relaxed)) return;
    if (level == LogLevel::Error)
        std::fprintf(stderr, "error: %.*s\n", int(line.size()), line.data());
    else if (g_verbose.load(std::memory_order_relaxed))
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}
}  // namespace

void Log::Debug(std::string_view line) { write(LogLevel::Debug, line); }
void Log::Error(std::string_view line) { write(LogLevel::Error, line); }
Log::Sink Log::SetSink(Sink sink) { std::swap(sink, t_sink); return sink; }
void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
void Log::SetEcho(bool echo) { g_echo = echo; }

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel l, const std::string& s) { lines_.push_back({l, s}); });
}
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
