#pragma once
// The run time's log: a debug channel, an error channel, and problems.
//
// Debug and error lines are the game's diagnostics (a content fault, an animator
// asked for a parameter it lacks): they go to the log file when one is set, and to
// stderr only when verbose. Problems are what the person at the terminal must know
// (progress that cannot be saved, a font that is missing): they go to stderr always,
// and to the file. Every line also goes to the calling thread's sink when one is
// installed, so a test can capture exactly what a scene logged; a problem reaches
// the sink as an error line.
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
    /// Writes an error line (a diagnostic: the terminal sees it only when verbose).
    static void Error(std::string_view line);
    /// Writes a problem the player must hear of: always on stderr.
    static void Problem(std::string_view line);

    /// Installs the sink of the calling thread (empty to remove); returns the previous one.
    static Sink SetSink(Sink sink);
    /// Whether debug lines also go to stderr (process-wide; off by default).
    static void SetVerbose(bool verbose);
    /// Whether anything goes to stderr at all (process-wide; on by default).
    static void SetEcho(bool echo);
    /// Also writes every line to `file` (process-wide; empty stops). The file is kept
    /// under `maxBytes`: when it would grow past that it becomes `<file>.1` (replacing
    /// the older copy) and a fresh file starts. False when the file cannot be opened.
    static bool SetFile(const std::string& file, long maxBytes = 1 << 20);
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
