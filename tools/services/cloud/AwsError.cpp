#include "AwsError.h"

#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>

namespace Pellucor::Services {
namespace {
constexpr char kContentType[] = "application/x-amz-json-1.1";
}

QHttpServerResponse AwsReply(const QJsonObject& body)
{
    return QHttpServerResponse(kContentType, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QHttpServerResponse AwsReply(const AwsError& error)
{
    const QJsonObject body{{"__type", error.type},
                           {error.lowerCaseMessage ? "message" : "Message", error.message}};
    return QHttpServerResponse(kContentType, QJsonDocument(body).toJson(QJsonDocument::Compact),
                               static_cast<QHttpServerResponse::StatusCode>(error.status));
}

} // namespace Pellucor::Services
