/*
 * Formats console lines and passes them to the private Write with a level and a styling flag.
 * Calls that take a source object ahead of the message go through TaggedRaw, which builds the
 * type's name, drops the line unless that name is in the App's allow list, and otherwise puts the
 * name in front. The fmt-based calls skip the list and hand over finished text with styling off.
 * Add and Remove edit the same set that TaggedRaw reads through Of, so a type must be added before
 * its tagged lines can appear.
 */
#pragma once

#include "engine/runtime/App.h"

#include <fmt/format.h>

#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Pellucor {

class SceneObject;

/// The second console logger: rich-text styling and an allow list of source types whose tagged
/// lines are written. Its state is per App.
class CustomDebug
{
public:
    static constexpr int DEFAULT_SIZE = 12;

    struct State
    {
        bool IsEnabled = true;
        int FontSize = DEFAULT_SIZE;
        // Starts empty, so no tagged line passes until Add has run for its type. A set does not
        // count entries: two Adds of one type are undone by a single Remove.
        std::set<std::string> m_objects;
    };
    static State& Of(App& app);

    static void Log(App& app, std::string_view message);
    static void LogWarning(App& app, std::string_view message);
    static void LogError(App& app, std::string_view message);
    static void Log(App& app, std::string_view message, const SceneObject& context);
    static void LogWarning(App& app, std::string_view message, const SceneObject& context);
    static void LogError(App& app, std::string_view message, const SceneObject& context);

    // With fmt::format_string the text is checked against the argument types at compile time, so
    // it must be a constant. Formatting finishes before Write is entered, so its cost is paid
    // whatever Write then does.
    template <class... Args>
    static void LogFormat(App& app, fmt::format_string<Args...> format, Args&&... args)
    {
        Write(app, LogLevel::Info, fmt::format(format, std::forward<Args>(args)...), false);
    }
    template <class... Args>
    static void LogWarningFormat(App& app, fmt::format_string<Args...> format, Args&&... args)
    {
        Write(app, LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...), false);
    }
    template <class... Args>
    static void LogErrorFormat(App& app, fmt::format_string<Args...> format, Args&&... args)
    {
        Write(app, LogLevel::Error, fmt::format(format, std::forward<Args>(args)...), false);
    }
    static void LogException(App& app, const std::exception& error);

    /// The allow list holds full type names (namespace and class).
    template <class T>
    static void Add(App& app, const T&)
    {
        Of(app).m_objects.insert(TypeName<T>());
    }
    template <class T>
    static void Remove(App& app, const T&)
    {
        Of(app).m_objects.erase(TypeName<T>());
    }
    template <class T>
    static void Log(App& app, const T& source, std::string_view message)
    {
        Tagged<T>(app, LogLevel::Info, source, std::string(message));
    }
    template <class T>
    static void LogWarning(App& app, const T& source, std::string_view message)
    {
        Tagged<T>(app, LogLevel::Warning, source, std::string(message));
    }
    template <class T>
    static void LogError(App& app, const T& source, std::string_view message)
    {
        Tagged<T>(app, LogLevel::Error, source, std::string(message));
    }
    // The source object only lets the compiler deduce T; its value is not read. The style tags
    // enclose the message and leave the bracketed type name outside.
    template <class T>
    static void LogBold(App& app, const T&, std::string_view message)
    {
        TaggedRaw<T>(app, LogLevel::Info, "]: <b>" + std::string(message) + "</b>");
    }
    template <class T>
    static void LogItalic(App& app, const T&, std::string_view message)
    {
        TaggedRaw<T>(app, LogLevel::Info, "]: <i>" + std::string(message) + "</i>");
    }
    template <class T>
    static void LogColor(App& app, const T&, std::string_view message, std::string_view color)
    {
        TaggedRaw<T>(app, LogLevel::Info,
                     "]: <color=" + std::string(color) + ">" + std::string(message) + "</color>");
    }
    static void LogBold(App& app, std::string_view message);
    static void LogItalic(App& app, std::string_view message);
    static void LogColor(App& app, std::string_view message, std::string_view color);

    /// The styled form of a line: a size tag when the size is not the default, and one line break.
    static std::string Styled(App& app, std::string_view text);

    template <class T>
    static std::string TypeName()
    {
        // typeid is given the static type T, so an object passed through a base reference goes by
        // the base's name. Add, Remove and the log call must therefore see the same static type to
        // agree.
        return Demangle(typeid(T).name());
    }

private:
    static std::string Demangle(const char* mangled);
    static void Write(App& app, LogLevel level, std::string text, bool styled);
    template <class T>
    static void Tagged(App& app, LogLevel level, const T&, std::string message)
    {
        TaggedRaw<T>(app, level, "]: " + message);
    }
    /// `rest` begins with the "]: " that closes the type name.
    template <class T>
    static void TaggedRaw(App& app, LogLevel level, std::string rest)
    {
        const std::string name = TypeName<T>();
        if (!Of(app).m_objects.count(name))
            return;
        // The bracket opened here is closed by the start of `rest`: name "A::B" with rest "]: hi"
        // gives "[A::B]: hi".
        Write(app, level, "[" + name + rest, true);
    }
};

} // namespace Pellucor
