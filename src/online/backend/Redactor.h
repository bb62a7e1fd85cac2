#pragma once

#include "engine/runtime/App.h"

#include <string>
#include <string_view>
#include <vector>

namespace Pellucor {

/// Keeps credentials out of the console. Every text of the online services that may reach the log
/// (a reply, an error, a message that names a player session) passes through `Clean` first: the values
/// of credential fields in JSON are masked, as are query values of credential names in a URL, and so
/// is every secret this App has been told about, wherever it stands. One per App
/// (`app.EnsureService<Redactor>()`).
class Redactor : public AppService
{
public:
    static constexpr std::string_view kMask = "***";
    /// Shorter secrets are not searched for, as they would mask ordinary words; every credential the
    /// game handles is far longer.
    static constexpr std::size_t kShortest = 6;
    /// Longer texts are cut before they are logged.
    static constexpr std::size_t kLongest = 4000;

    explicit Redactor(App&) {}

    /// Remembers a secret (a token, a key, a code); empty and short ones are ignored.
    void Add(std::string_view secret);
    std::string Clean(std::string_view text) const;

    /// Field and parameter names whose values are credentials, compared without case.
    static bool IsCredentialName(std::string_view name);

private:
    std::vector<std::string> secrets_;
};

/// The App's redactor, made on first use.
Redactor& RedactorOf(App& app);

} // namespace Pellucor
