#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The few primitives the stand-ins need, over libsodium: hashes and MACs for SigV4 and the
/// tokens, random bytes for every key and id, and comparisons that take the same time whatever
/// the bytes.
namespace Pellucor::Services::Crypto {

QByteArray Sha256(const QByteArray& data);
QByteArray Sha256Hex(const QByteArray& data);
/// HMAC-SHA256 with a key of any length.
QByteArray HmacSha256(const QByteArray& key, const QByteArray& data);
QByteArray RandomBytes(int count);
/// Random bytes in unpadded base64url: `count` bytes of entropy.
QByteArray RandomToken(int count);
/// A random version-4 UUID in its standard text form, lowercase.
QString RandomUuid();
bool SameBytes(const QByteArray& a, const QByteArray& b);

QByteArray Base64Url(const QByteArray& data);
/// Strict: only the base64url alphabet without padding; nothing on any other input.
std::optional<QByteArray> FromBase64Url(const QByteArray& text);

} // namespace Pellucor::Services::Crypto
