/*
 * Log::Write is where the three level methods meet: it prints a line to stderr if the echo
 * settings let it, then copies it into each registered LogCapture. A capture joins the shared list
 * when constructed and leaves it when destroyed. The echo settings therefore never change what a
 * capture sees.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
bool g_echo = true;
LogLevel g_echoMinimum = LogLevel::Log;
// Being a function's static, the list is built on first use, so even a capture constructed during
// static initialisation finds it ready.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Log:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}
} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::SetEchoToStderr(bool echo) {
    g_echo = echo;
}
void Log::SetEchoMinimum(LogLevel level) {
    g_echoMinimum = level;
}

void Log::Write(LogLevel level, std::string_view text) {
    // This relies on LogLevel's declaration order: with a minimum of Warning, Log is skipped while
    // Warning and Error print.
    if (g_echo && level >= g_echoMinimum) {
        // A string_view need not end in a null character, so the precision bounds the read.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    for (LogCapture* capture : Captures()) {
        capture->_lines.push_back({level, std::string(text)});
    }
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& captures = Captures();
    // Erasing by pointer rather than popping the last entry lets captures end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

} // namespace engine
