/*
 * Converts the payload of a connection request to JSON bytes and back. ToBytes fixes the member
 * order by building the text by hand, while FromBytes looks members up by name and so accepts them
 * in any order.
 */
#include "connection/ConnectionPayload.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Pellucor {
namespace {
// Escapes a string the way a JSON writer must, keeping the member order that the server reads.
std::string Quote(const std::string& text)
{
    // The text is wrapped in an array to form a document, and the brackets are then cut off: ab
    // becomes ["ab"], and "ab" with its quotes remains.
    const QByteArray json =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2).toStdString();
}
} // namespace

std::vector<std::uint8_t> ConnectionPayload::ToBytes() const
{
    const std::string text = "{\"applicationVersion\":" + Quote(applicationVersion) +
                             ",\"playerGuid\":" + Quote(playerGuid) +
                             ",\"playerSessionId\":" + Quote(playerSessionId) + "}";
    return {text.begin(), text.end()};
}

std::optional<ConnectionPayload> ConnectionPayload::FromBytes(const std::vector<std::uint8_t>& bytes,
                                                              std::string& error)
{
    QJsonParseError parseError{};
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    const QJsonDocument doc = QJsonDocument::fromJson(raw, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = parseError.errorString().toStdString();
        return std::nullopt;
    }
    // Valid JSON can still be an array, which has no members to read.
    if (!doc.isObject()) {
        error = "the payload is not a JSON object";
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    // A member of another type, such as the number 5, also reads as empty text.
    const auto text = [&](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? v.toString().toStdString() : std::string();
    };
    return ConnectionPayload{text("applicationVersion"), text("playerGuid"), text("playerSessionId")};
}

} // namespace Pellucor
