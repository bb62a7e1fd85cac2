#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellucor {

/// The value after `option` ("--config FILE") in a program's arguments (the program path first).
/// Nothing when the option is absent; `error` is set, and nothing returned, when it is given without a
/// value or more than once.
std::optional<std::string> CommandLineOption(const std::vector<std::string>& arguments,
                                             std::string_view option, std::string& error);

} // namespace Pellucor
