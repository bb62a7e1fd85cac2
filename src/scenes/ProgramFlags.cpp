/*
 * Answers the informational flags before a program does any real work, and tells the caller
 * through the return value whether to go on.
 */
#include "scenes/ProgramFlags.h"

#include <cstdio>

namespace Pellucor {

std::optional<int> AnswerStandardFlags(const std::vector<std::string>& arguments, const char* program,
                                       const char* usage)
{
    // The first match in argument order wins: "--version --help" prints only the version and
    // returns 0.
    for (const auto& a : arguments) {
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("%s %s\n", program, PELLUCOR_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace Pellucor
