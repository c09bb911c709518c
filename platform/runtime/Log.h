#pragma once
// The run time's log: a debug channel and an error channel.
//
// Lines go to stderr (debug lines only when verbose), and to a per-thread sink
// when one is installed, so a test can capture exactly what a scene logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    /// Writes a debug line.
    static void Debug(std::string_view line);
    /// Writes an error line.
    static void Error(std::string_view line);

    /// Installs the sink of the calling thread (empty to remove); returns the previous one.
    static Sink SetSink(Sink sink);
    /// Whether debug lines also go to stderr (process-wide; off by default).
    static void SetVerbose(bool verbose);
    /// Whether anything goes to stderr at all (process-wide; on by default).
    static void SetEcho(bool echo);
};

/// Captures the calling thread's log lines while alive (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& lines() const { return lines_; }
    /// Whether some line of the given level equals `text` exactly.
    bool has(std::string_view text, LogLevel level = LogLevel::Debug) const;
    /// Number of lines of any level that equal `text` exactly.
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace tp
