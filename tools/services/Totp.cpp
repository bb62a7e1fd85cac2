/*
 * Computes time-based codes and checks a typed code against them. Code turns the time into a step
 * number, signs it with the key and cuts the digits out of the result; MatchingStep repeats this
 * for neighbouring steps and reports which one fitted. Base32 writes the key as text.
 */
#include "Totp.h"

#include <QMessageAuthenticationCode>
#include <QUrl>

#include <sodium.h>

namespace Pellucor::Services {

QString Totp::Code(const QByteArray& secret, qint64 unixSeconds, int digits,
                   QCryptographicHash::Algorithm algorithm)
{
    // Whole division gives each moment of a step the same counter: seconds 30 to 59 are all step
    // 1.
    const quint64 counter = static_cast<quint64>(unixSeconds / kStepSeconds);
    QByteArray message(8, '\0');
    // Writes the counter with its highest byte first, as the standard requires.
    for (int i = 0; i < 8; ++i) {
        message[7 - i] = static_cast<char>((counter >> (8 * i)) & 0xff);
    }
    const QByteArray mac = QMessageAuthenticationCode::hash(message, secret, algorithm);
    // RFC 4226 dynamic truncation: the low nibble of the last byte picks four bytes.
    const int offset = mac.back() & 0x0f;
    // The mask clears the top bit, leaving 31 bits. With SHA-1's 20 bytes the offset is at most
    // 15, so the last byte read is at most index 18.
    const quint32 binary = (quint32(quint8(mac[offset]) & 0x7f) << 24) |
                           (quint32(quint8(mac[offset + 1])) << 16) |
                           (quint32(quint8(mac[offset + 2])) << 8) | quint32(quint8(mac[offset + 3]));
    quint32 modulus = 1;
    for (int i = 0; i < digits; ++i) {
        modulus *= 10;
    }
    return QString::number(binary % modulus).rightJustified(digits, QLatin1Char('0'));
}

std::optional<qint64> Totp::MatchingStep(const QByteArray& secret, const QString& code, qint64 unixSeconds)
{
    const QByteArray given = code.trimmed().toLatin1();
    // The length check also keeps the six-byte comparison below within the given text.
    if (given.size() != 6) {
        return std::nullopt;
    }
    for (const qint64 drift : {0, -1, 1}) {
        const qint64 time = unixSeconds + drift * kStepSeconds;
        const QByteArray expected = Code(secret, time).toLatin1();
        if (sodium_memcmp(expected.constData(), given.constData(), 6) == 0) {
            return time / kStepSeconds;
        }
    }
    return std::nullopt;
}

QString Totp::Base32(const QByteArray& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    // At most 12 bits are pending, so old bits may fall off the top of the buffer. The byte 0x66
    // gives 01100, "M", and the remaining 110 is padded to 11000, "Y".
    for (const char byte : bytes) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            text += QLatin1Char(alphabet[(buffer >> (bits - 5)) & 0x1f]);
            bits -= 5;
        }
    }
    if (bits > 0) {
        text += QLatin1Char(alphabet[(buffer << (5 - bits)) & 0x1f]);
    }
    return text;
}

QString Totp::ProvisioningUri(const QByteArray& secret, const QString& account, const QString& issuer)
{
    const QString label = QString::fromLatin1(QUrl::toPercentEncoding(issuer + QLatin1Char(':') + account));
    return QStringLiteral("otpauth://totp/%1?secret=%2&issuer=%3&algorithm=SHA1&digits=6&period=%4")
        .arg(label, Base32(secret), QString::fromLatin1(QUrl::toPercentEncoding(issuer)))
        .arg(kStepSeconds);
}

} // namespace Pellucor::Services
