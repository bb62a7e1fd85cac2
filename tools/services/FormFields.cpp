/*
 * Splits a form-encoded body into decoded names and values, then hands out single fields under
 * limits that the caller sets. Parse judges the form as a whole, while Text judges one field when
 * it is asked for, so length and control characters go unchecked until then. Both report trouble
 * by throwing a 400 Refusal.
 */
#include "FormFields.h"

#include "Refusal.h"

#include <QStringDecoder>

namespace Pellucor::Services {
namespace {

constexpr int kMaxFields = 32;

QString DecodePart(QByteArray part)
{
    // Plus signs become spaces before percent-decoding, so that an encoded plus survives:
    // "a%2Bb+c" becomes "a+b c".
    part.replace('+', ' ');
    const QByteArray bytes = QByteArray::fromPercentEncoding(part);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw Refusal(400, QStringLiteral("The form is not valid UTF-8."));
    }
    return text;
}

bool HasControl(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            return true;
        }
    }
    return false;
}

} // namespace

FormFields FormFields::Parse(const QByteArray& body)
{
    FormFields form;
    if (body.isEmpty()) {
        return form;
    }
    const QList<QByteArray> pairs = body.split('&');
    if (pairs.size() > kMaxFields) {
        throw Refusal(400, QStringLiteral("The form has too many fields."));
    }
    for (const QByteArray& pair : pairs) {
        if (pair.isEmpty()) {
            continue;
        }
        // The first "=" separates, so "a=b=c" gives the name "a" and the value "b=c"; a piece
        // without one is a name with an empty value.
        const qsizetype equals = pair.indexOf('=');
        const QString name = DecodePart(equals < 0 ? pair : pair.left(equals));
        const QString value = equals < 0 ? QString() : DecodePart(pair.mid(equals + 1));
        if (name.isEmpty()) {
            throw Refusal(400, QStringLiteral("The form has a field without a name."));
        }
        // Names are compared after decoding, so "%61=1&a=2" gives "a" twice.
        if (form.fields_.contains(name)) {
            throw Refusal(400, QStringLiteral("The field \"%1\" is given twice.").arg(name.left(32)));
        }
        form.fields_.insert(name, value);
    }
    return form;
}

QString FormFields::Text(const QString& name, int maxLength, bool required) const
{
    const auto found = fields_.constFind(name);
    // Blank text counts as missing for a required field; an optional one comes back untrimmed.
    if (found == fields_.constEnd() || (required && found->trimmed().isEmpty())) {
        if (required) {
            throw Refusal(400, QStringLiteral("The field \"%1\" is required.").arg(name));
        }
        return {};
    }
    if (found->size() > maxLength) {
        throw Refusal(
            400, QStringLiteral("The field \"%1\" is longer than %2 characters.").arg(name).arg(maxLength));
    }
    if (HasControl(*found)) {
        throw Refusal(400, QStringLiteral("The field \"%1\" holds control characters.").arg(name));
    }
    return *found;
}

} // namespace Pellucor::Services
