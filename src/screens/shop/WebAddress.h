#pragma once

#include <string_view>

namespace Pellucor {

/// Whether `text` is an address the browser may be sent to, or a picture fetched from: a whole http
/// or https address with a host, without spaces or control characters, and of sensible length. Any
/// other scheme (javascript:, file:, intent:, a custom app scheme) is refused.
bool IsWebAddress(std::string_view text);

} // namespace Pellucor
