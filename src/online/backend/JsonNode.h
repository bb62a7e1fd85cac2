#pragma once

#include <QJsonValue>

#include <string>
#include <string_view>

namespace Pellucor {

/// A checked view of one node of a JSON reply. Every read is total: a missing key, an index out of
/// range, a reply that was not JSON or a value of the wrong type reads as empty text, 0 or false, so
/// no reply can crash the client. A number read as text gives its decimal text.
class JsonNode
{
public:
    JsonNode() = default;
    explicit JsonNode(QJsonValue value) : value_(std::move(value)) {}

    /// The parsed text; a missing node when it is not JSON (or is cut short).
    static JsonNode Parse(std::string_view text);

    JsonNode operator[](std::string_view key) const;
    JsonNode At(int index) const;
    /// Elements of an array; 0 for anything else.
    int Size() const;

    bool Missing() const { return value_.isUndefined() || value_.isNull(); }
    bool IsObject() const { return value_.isObject(); }
    bool IsArray() const { return value_.isArray(); }
    /// A number, or text that is a decimal number: a value `Number` reads as it stands.
    bool IsNumeric() const;

    /// Text as given; a number as its shortest decimal text in fixed notation (100000, never 1e+05);
    /// "true"/"false"; empty otherwise.
    std::string Text() const;
    /// A number, or text that is a decimal number; 0 otherwise (never NaN or infinite).
    double Number() const;
    float Float() const { return static_cast<float>(Number()); }
    /// The number truncated toward zero and held within the 32-bit range.
    int Int() const;
    /// true, a non-zero number, or the text "true" (any case).
    bool Bool() const;

    const QJsonValue& Raw() const { return value_; }
    /// Compact JSON text of the node; empty for a missing one.
    std::string Print() const;

private:
    QJsonValue value_{QJsonValue::Undefined};
};

} // namespace Pellucor
