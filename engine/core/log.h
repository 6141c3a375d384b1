// The engine's log: plain lines at three levels to stderr, and a capture sink for tests.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// Writes one line. Never pass a password or a token: lines may be shown or stored.
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    /// When false, lines still reach captures but not stderr (quiet benchmarks and tests).
    static void SetEchoToStderr(bool echo);
    /// Lines below this level still reach captures but not stderr (a report for a person: warnings and errors only).
    static void SetEchoMinimum(LogLevel level);
};

/// Collects every line written while it lives (captures nest; the innermost and outer ones all see lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
};

} // namespace engine
