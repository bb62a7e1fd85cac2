/*
 * Wraps Qt's JSON values so that a reply can be read in chains such as reply["data"]["rank"]
 * without a check at each step. Parse makes the root; the key and index lookups return a new node,
 * which is a missing one when nothing matches, and a lookup on a missing node is missing again.
 * The readers at the end of a chain turn whatever is there into text, a number or a flag.
 */
#include "online/backend/JsonNode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <limits>

namespace Pellucor {

JsonNode JsonNode::Parse(std::string_view text)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    if (document.isObject())
        return JsonNode(document.object());
    if (document.isArray())
        return JsonNode(document.array());
    return {};
}

JsonNode JsonNode::operator[](std::string_view key) const
{
    // This test is what lets a chain run on past a missing key: each further lookup ends here.
    if (!value_.isObject())
        return {};
    const QJsonObject object = value_.toObject();
    const auto it = object.constFind(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    return it == object.constEnd() ? JsonNode() : JsonNode(*it);
}

JsonNode JsonNode::At(int index) const
{
    if (!value_.isArray() || index < 0)
        return {};
    const QJsonArray array = value_.toArray();
    return index < array.size() ? JsonNode(array.at(index)) : JsonNode();
}

int JsonNode::Size() const
{
    return value_.isArray() ? static_cast<int>(value_.toArray().size()) : 0;
}

std::string JsonNode::Text() const
{
    switch (value_.type()) {
    case QJsonValue::String:
        return value_.toString().toStdString();
    case QJsonValue::Double:
        // Fixed notation: an id, a room code or an item key sent as a number must read as its digits,
        // never in exponent form.
        return QString::number(value_.toDouble(), 'f', QLocale::FloatingPointShortest).toStdString();
    case QJsonValue::Bool:
        return value_.toBool() ? "true" : "false";
    default:
        return {};
    }
}

double JsonNode::Number() const
{
    double number = 0;
    if (value_.isDouble()) {
        number = value_.toDouble();
    } else if (value_.isString()) {
        bool ok = false;
        number = value_.toString().trimmed().toDouble(&ok);
        if (!ok)
            number = 0;
    } else if (value_.isBool()) {
        number = value_.toBool() ? 1 : 0;
    }
    // Qt also reads text such as "inf" or "nan" as a number; those become 0 here, so sums and
    // casts built on the result stay finite.
    return std::isfinite(number) ? number : 0;
}

bool JsonNode::IsNumeric() const
{
    if (value_.isDouble())
        return true;
    bool ok = false;
    if (value_.isString())
        value_.toString().trimmed().toDouble(&ok);
    return ok;
}

int JsonNode::Int() const
{
    // Clamped while still a double, because casting an out-of-range double to int is undefined:
    // 3000000000 gives 2147483647, and "-2.7" gives -2.
    const double number = std::trunc(Number());
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(number < lo ? lo : number > hi ? hi : number);
}

bool JsonNode::Bool() const
{
    if (value_.isBool())
        return value_.toBool();
    if (value_.isDouble())
        return value_.toDouble() != 0;
    // Only the word counts for text: " TRUE " is true, while the text "1" is false although the
    // number 1 is true.
    if (value_.isString())
        return value_.toString().trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    return false;
}

std::string JsonNode::Print() const
{
    if (value_.isObject())
        return QJsonDocument(value_.toObject()).toJson(QJsonDocument::Compact).toStdString();
    if (value_.isArray())
        return QJsonDocument(value_.toArray()).toJson(QJsonDocument::Compact).toStdString();
    // QJsonDocument takes only an object or an array at its root, so the string is printed inside
    // an array and the brackets are cut off: ["a\"b"] becomes "a\"b", with quotes and escapes
    // kept.
    if (value_.isString())
        return QJsonDocument(QJsonArray{value_})
            .toJson(QJsonDocument::Compact)
            .mid(1)
            .chopped(1)
            .toStdString();
    // The text of a number or a boolean is already valid JSON.
    return Text();
}

} // namespace Pellucor
