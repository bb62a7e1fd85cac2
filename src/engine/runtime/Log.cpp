/*
 * Passes a line to the writer, if there is one, then stores it for the counting methods if capture
 * is on.
 */
#include "engine/runtime/Log.h"

#include <cstdio>

namespace Pellucor {

void LogSink::Write(LogLevel level, std::string text)
{
    LogLine line{level, std::move(text)};
    if (writer_)
        writer_(line);
    if (capture_)
        captured_.push_back(std::move(line));
}

int LogSink::Count(const std::string& needle) const
{
    // A line counts once however often it holds the needle; an empty needle matches every captured
    // line.
    int count = 0;
    for (const auto& line : captured_)
        if (line.text.find(needle) != std::string::npos)
            ++count;
    return count;
}

void LogSink::WriteToStderr(const LogLine& line)
{
    const char* prefix = line.level == LogLevel::Error     ? "error: "
                         : line.level == LogLevel::Warning ? "warning: "
                                                           : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

} // namespace Pellucor
