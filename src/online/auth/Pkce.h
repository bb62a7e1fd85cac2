#pragma once

#include <string>
#include <string_view>

namespace Pellucor::Pkce {

/// The unreserved characters a verifier, a state and a nonce are drawn from.
inline constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
/// Characters of a verifier (43 to 128 are allowed).
inline constexpr std::size_t kVerifierLength = 64;

/// `length` characters of the alphabet from the system's secure random source.
std::string RandomText(std::size_t length);
/// The S256 challenge of a verifier: its SHA-256 in base64url without padding.
std::string Challenge(std::string_view verifier);
/// Base64url without padding, and its inverse (which gives empty text for bad input).
std::string Base64Url(std::string_view bytes);
std::string FromBase64Url(std::string_view text);

} // namespace Pellucor::Pkce
