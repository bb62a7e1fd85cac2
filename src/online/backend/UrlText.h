#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Pellucor {

/// One field of a form or a query, in the order it is sent.
struct FormField
{
    std::string name;
    std::string value;
};
using Form = std::vector<FormField>;

/// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~), so a value put into a
/// path or a query cannot add a segment, a parameter or a fragment.
std::string PercentEncode(std::string_view text);
/// Decodes %XX escapes and, when `plusIsSpace`, '+' as a blank (form and query bodies). A broken
/// escape is kept as it stands.
std::string PercentDecode(std::string_view text, bool plusIsSpace = true);
/// name=value pairs joined by '&', each side percent-encoded: an application/x-www-form-urlencoded
/// body or a query.
std::string EncodeForm(const Form& form);
/// The pairs of a query or form body, decoded; a later duplicate wins.
std::map<std::string, std::string> DecodeForm(std::string_view text);

} // namespace Pellucor
