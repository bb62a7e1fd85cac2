#pragma once

#include "engine/runtime/App.h"

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace Pellucor {

/// The console logger every part of the game uses. The caller's file and line travel with each
/// call (for a debugger or a future sink) and are never printed: the message is written as given.
class GameLogger
{
public:
    using Producer = std::function<std::string()>;

    static bool IsEnabled(App& app);
    static void SetEnabled(App& app, bool enabled);

    static void Log(App& app, std::string_view message,
                    std::source_location where = std::source_location::current());
    /// The producer runs only while logging is enabled.
    static void Log(App& app, const Producer& producer,
                    std::source_location where = std::source_location::current());
    static void LogWarning(App& app, std::string_view message,
                           std::source_location where = std::source_location::current());
    static void LogError(App& app, std::string_view message,
                         std::source_location where = std::source_location::current());
    static void LogError(App& app, const Producer& producer,
                         std::source_location where = std::source_location::current());
};

} // namespace Pellucor
