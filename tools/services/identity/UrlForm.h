#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace Pellucor::Services {

/// `application/x-www-form-urlencoded` text, as form bodies and queries carry it.
class UrlForm
{
public:
    /// The fields, or nothing when the text is malformed, not UTF-8, names a field twice or
    /// holds more than `maxFields`. "+" reads as a blank.
    static std::optional<QMap<QString, QString>> Parse(const QByteArray& text, int maxFields = 32);
    /// One value percent-encoded for a query; only the unreserved characters stay as they are.
    static QByteArray Encode(const QString& value);
};

} // namespace Pellucor::Services
