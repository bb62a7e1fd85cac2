#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

/// Answers --help (the usage text) and --version ("PROGRAM VERSION") on standard output.
/// Returns the exit code when one of them was given, nothing otherwise.
std::optional<int> AnswerStandardFlags(const std::vector<std::string>& arguments, const char* program,
                                       const char* usage);

} // namespace Pellucor
