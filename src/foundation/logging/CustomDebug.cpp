/*
 * Writes debug lines to the App's log, with optional rich-text tags around them. The public calls
 * add their own tag, if any, and pass the text to Write, which checks the App's IsEnabled and then
 * lets Styled add the size tag and the line end. The settings live in a State that Of finds
 * through the App, so each App has its own.
 */
#include "foundation/logging/CustomDebug.h"

#include "engine/runtime/SceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Pellucor {
namespace {
// Wraps State as an App service, so it is reached through the App and not through a global.
struct DebugState : AppService
{
    explicit DebugState(App&) {}
    CustomDebug::State state;
};
} // namespace

CustomDebug::State& CustomDebug::Of(App& app)
{
    return app.EnsureService<DebugState>().state;
}

std::string CustomDebug::Demangle(const char* mangled)
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. On failure the
    // name is used as it was passed in.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    // The allow list speaks of namespaces with dots, as the rest of the game does.
    std::string dotted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "::") == 0) {
            dotted += '.';
            // Skips the second colon, so "Pellucor::App" becomes "Pellucor.App" with one dot. A
            // single colon is copied unchanged.
            ++i;
        } else {
            dotted += text[i];
        }
    }
    return dotted;
}

std::string CustomDebug::Styled(App& app, std::string_view text)
{
    const State& s = Of(app);
    std::string line(text);
    // The size tag goes outside the others: bold "hi" at a non-default size of 20 becomes
    // "<size=20><b>hi</b></size>" and a line end.
    if (s.FontSize != DEFAULT_SIZE)
        line = "<size=" + std::to_string(s.FontSize) + ">" + line + "</size>";
    return line + "\n";
}

void CustomDebug::Write(App& app, LogLevel level, std::string text, bool styled)
{
    // Holds for every level, so errors and exceptions are dropped too while the switch is off.
    if (!Of(app).IsEnabled)
        return;
    app.Log().Write(level, styled ? Styled(app, text) : std::move(text));
}

void CustomDebug::Log(App& app, std::string_view message)
{
    Write(app, LogLevel::Info, std::string(message), true);
}
void CustomDebug::LogWarning(App& app, std::string_view message)
{
    Write(app, LogLevel::Warning, std::string(message), true);
}
void CustomDebug::LogError(App& app, std::string_view message)
{
    Write(app, LogLevel::Error, std::string(message), true);
}
// The object is not used; the three overloads with one write the same line as those without.
void CustomDebug::Log(App& app, std::string_view message, const SceneObject&)
{
    Log(app, message);
}
void CustomDebug::LogWarning(App& app, std::string_view message, const SceneObject&)
{
    LogWarning(app, message);
}
void CustomDebug::LogError(App& app, std::string_view message, const SceneObject&)
{
    LogError(app, message);
}
void CustomDebug::LogException(App& app, const std::exception& error)
{
    // Unstyled, so the exception's text is logged as it is, without a size tag or an added line
    // end.
    Write(app, LogLevel::Error, error.what(), false);
}
void CustomDebug::LogBold(App& app, std::string_view message)
{
    Write(app, LogLevel::Info, "<b>" + std::string(message) + "</b>", true);
}
void CustomDebug::LogItalic(App& app, std::string_view message)
{
    Write(app, LogLevel::Info, "<i>" + std::string(message) + "</i>", true);
}
void CustomDebug::LogColor(App& app, std::string_view message, std::string_view color)
{
    Write(app, LogLevel::Info, "<color=" + std::string(color) + ">" + std::string(message) + "</color>",
          true);
}

} // namespace Pellucor
