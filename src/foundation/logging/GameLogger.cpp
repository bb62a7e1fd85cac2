/*
 * Forwards messages to the App's log while a per-App switch is on. Each logging call reads that
 * switch from LoggerState first, so SetEnabled takes effect from the next call, for errors as well
 * as plain messages.
 */
#include "foundation/logging/GameLogger.h"

namespace Pellucor {
namespace {
struct LoggerState : AppService
{
    explicit LoggerState(App&) {}
    bool enabled = true;
};
} // namespace

bool GameLogger::IsEnabled(App& app)
{
    return app.EnsureService<LoggerState>().enabled;
}
void GameLogger::SetEnabled(App& app, bool enabled)
{
    app.EnsureService<LoggerState>().enabled = enabled;
}

void GameLogger::Log(App& app, std::string_view message, std::source_location)
{
    if (IsEnabled(app))
        app.Log().Info(std::string(message));
}

void GameLogger::Log(App& app, const Producer& producer, std::source_location)
{
    // Calling an empty std::function throws, so an empty producer is skipped. Testing IsEnabled
    // first spares the cost of building text that would be dropped.
    if (IsEnabled(app) && producer)
        app.Log().Info(producer());
}

void GameLogger::LogWarning(App& app, std::string_view message, std::source_location)
{
    if (IsEnabled(app))
        app.Log().Warning(std::string(message));
}

void GameLogger::LogError(App& app, std::string_view message, std::source_location)
{
    if (IsEnabled(app))
        app.Log().Error(std::string(message));
}

void GameLogger::LogError(App& app, const Producer& producer, std::source_location)
{
    if (IsEnabled(app) && producer)
        app.Log().Error(producer());
}

} // namespace Pellucor
