#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Pellucor {

enum class LogLevel
{
    Info,
    Warning,
    Error
};

struct LogLine
{
    LogLevel level;
    std::string text;
};

/// Where one App's console lines go. The real program prints them; a test reads them back.
class LogSink
{
public:
    using Writer = std::function<void(const LogLine&)>;

    explicit LogSink(Writer writer = {}) : writer_(std::move(writer)) {}

    void Write(LogLevel level, std::string text);
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    /// Keep the last lines in memory (tests). Off by default, so a long run holds nothing.
    void SetCapture(bool capture) { capture_ = capture; }
    const std::vector<LogLine>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }
    /// Lines captured so far that contain `needle`.
    int Count(const std::string& needle) const;
    bool Contains(const std::string& needle) const { return Count(needle) > 0; }

    /// Writes to standard error with a level prefix; the real programs use it.
    static void WriteToStderr(const LogLine& line);

private:
    Writer writer_;
    bool capture_ = false;
    std::vector<LogLine> captured_;
};

} // namespace Pellucor
