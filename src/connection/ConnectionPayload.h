#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellucor {

/// Sent by a client with its connection request and checked by the server's approval.
/// Wire form: compact JSON with exactly these three string members in this order, as UTF-8.
struct ConnectionPayload
{
    std::string applicationVersion;
    std::string playerGuid;
    std::string playerSessionId;

    std::vector<std::uint8_t> ToBytes() const;
    /// Nothing when the bytes are not a JSON object; a missing member reads as empty text.
    /// `error` receives the reader's explanation.
    static std::optional<ConnectionPayload> FromBytes(const std::vector<std::uint8_t>& bytes,
                                                      std::string& error);
};

} // namespace Pellucor
