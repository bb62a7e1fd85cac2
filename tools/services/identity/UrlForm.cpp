/*
 * Reads and writes percent-encoded name=value text. Parse cuts at "&" and "=" first and decodes
 * each piece afterwards, so an encoded separator stays part of its value, and one bad pair refuses
 * the whole text.
 */
#include "UrlForm.h"

#include <QStringDecoder>

namespace Pellucor::Services {
namespace {

std::optional<QString> Decode(QByteArray part)
{
    // Must come before the percent-decoding, or a literal plus, sent as %2B, would turn into a
    // blank too.
    part.replace('+', ' ');
    // A "%" not followed by two hex digits is malformed, not literal.
    for (qsizetype i = part.indexOf('%'); i >= 0; i = part.indexOf('%', i + 1)) {
        if (i + 2 >= part.size() || !isxdigit(static_cast<unsigned char>(part[i + 1])) ||
            !isxdigit(static_cast<unsigned char>(part[i + 2])))
            return std::nullopt;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(part);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QMap<QString, QString>> UrlForm::Parse(const QByteArray& text, int maxFields)
{
    QMap<QString, QString> fields;
    if (text.isEmpty())
        return fields;
    for (const QByteArray& pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" divides: "a=b=c" gives a the value "b=c", and a bare "a" gives an
        // empty one.
        const qsizetype equals = pair.indexOf('=');
        const auto name = Decode(equals < 0 ? pair : pair.left(equals));
        const auto value = Decode(equals < 0 ? QByteArray() : pair.mid(equals + 1));
        if (!name || !value || name->isEmpty() || fields.contains(*name) || fields.size() >= maxFields)
            return std::nullopt;
        fields.insert(*name, *value);
    }
    return fields;
}

QByteArray UrlForm::Encode(const QString& value)
{
    return value.toUtf8().toPercentEncoding();
}

} // namespace Pellucor::Services
