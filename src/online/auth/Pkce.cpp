/*
 * Supplies the random text, hash and base64url conversions for the sign-in's PKCE and nonce steps.
 */
#include "online/auth/Pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace Pellucor::Pkce {

std::string RandomText(std::size_t length)
{
    std::string out;
    out.reserve(length);
    // The system generator is the platform's cryptographic source; the App's seeded one would make
    // every verifier and state guessable.
    auto* random = QRandomGenerator::system();
    // The alphabet has 66 characters and `bounded` excludes its limit, so the index runs from 0 to
    // 65.
    for (std::size_t i = 0; i < length; ++i)
        out += kAlphabet[random->bounded(static_cast<quint32>(kAlphabet.size()))];
    return out;
}

std::string Base64Url(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

std::string FromBase64Url(std::string_view text)
{
    // The abort option makes a stray character fail the whole decoding; by default Qt would skip
    // it and return altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray(text.data(), static_cast<qsizetype>(text.size())),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded.toStdString() : std::string();
}

std::string Challenge(std::string_view verifier)
{
    // The raw digest is encoded, not its hex text: 32 bytes give 43 characters once the padding is
    // dropped.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(verifier.data(), static_cast<qsizetype>(verifier.size())), QCryptographicHash::Sha256);
    return Base64Url(std::string_view(digest.constData(), static_cast<std::size_t>(digest.size())));
}

} // namespace Pellucor::Pkce
