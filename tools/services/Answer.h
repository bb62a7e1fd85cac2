#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace Pellucor::Services {

/// A successful reply before it is wrapped in the envelope ("status", "message", "data", "meta").
struct Answer
{
    QJsonValue data;
    QString message = QStringLiteral("OK");
    /// Paged lists only: "page" and "totalPage".
    std::optional<QJsonObject> meta;
};

} // namespace Pellucor::Services
