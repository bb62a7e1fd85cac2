/*
 * Scans a program's arguments for one option and returns the argument after it, telling an absent
 * option from a misused one through the error text.
 */
#include "engine/device/CommandLineOption.h"

namespace Pellucor {

std::optional<std::string> CommandLineOption(const std::vector<std::string>& arguments,
                                             std::string_view option, std::string& error)
{
    std::optional<std::string> found;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != option)
            continue;
        if (found) {
            error = std::string(option) + " is given more than once";
            return std::nullopt;
        }
        // A value that begins with "--" is the next option, not this one's value.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1].rfind("--", 0) == 0) {
            error = std::string(option) + " needs a value";
            return std::nullopt;
        }
        // The increment steps past the value, so it is not itself compared with the option.
        found = arguments[++i];
    }
    // `error` is untouched on this path, so the caller has to pass it in empty.
    return found;
}

} // namespace Pellucor
