#pragma once

#include <QString>

class QHttpServerResponse;
class QJsonObject;

namespace Pellucor::Services {

/// An AWS JSON error: `{"__type": type, "Message": message}` under an HTTP status. Cognito spells
/// the message's key in lower case.
struct AwsError
{
    QString type;
    QString message;
    int status = 400;
    bool lowerCaseMessage = false;
};

/// The wire form of AWS JSON replies (application/x-amz-json-1.1).
QHttpServerResponse AwsReply(const QJsonObject& body);
QHttpServerResponse AwsReply(const AwsError& error);

} // namespace Pellucor::Services
