#pragma once

#include "engine/runtime/App.h"
#include "engine/web/Http.h"
#include "online/cloud/AwsSigV4.h"
#include "online/cloud/CloudTask.h"

#include <QJsonObject>

#include <optional>
#include <string>

namespace Pellucor {

/// An AWS error reply: `__type` without anything up to a '#', and its message.
struct AwsError
{
    std::string type;
    std::string message;

    /// Reads `{"__type":...,"Message"|"message":...}`; nothing when the body is not that form.
    static std::optional<AwsError> Parse(const std::string& body);
    std::string Text() const { return message.empty() ? type : type + ": " + message; }
};

/// One call in AWS's JSON form: `POST /` of a JSON object to a service's address, with its target.
struct AwsJsonRequest
{
    /// The service's address, "https://host[:port]/".
    std::string url;
    /// "GameLift.StartMatchmaking", "AWSCognitoIdentityService.GetId".
    std::string target;
    QJsonObject body;
    /// Unset for an unsigned call; with a region and credentials the call is signed for `service`.
    std::optional<AwsSigV4::Credentials> credentials;
    std::string region;
    std::string service = "gamelift";
    double timeoutSeconds = 15;
};

namespace AwsJsonCall {

/// The Host header for an address: its host, and its port when the address names one.
std::string HostOf(const std::string& url);
/// The HTTP request for a call, signed when it has credentials; `utcMilliseconds` dates the signature.
HttpRequest Build(const AwsJsonRequest& call, std::int64_t utcMilliseconds);
/// A reply read: the JSON object of a 200, or why not (the AWS error, the transport's failure, a body
/// that is not a JSON object). Secrets of the call never appear in the reason.
struct Outcome
{
    std::optional<QJsonObject> body;
    std::optional<AwsError> error;
    std::string failure;
};
Outcome Read(const HttpResponse& response, const AwsJsonRequest& call);
/// Whether a failed call may pass if it is made again, as the cloud SDK's standard retry mode judges:
/// no reply at all, the statuses 500, 502, 503 and 504, and the throttling and time-out error names.
bool Retryable(const HttpResponse& response, const Outcome& outcome);

/// Sends the call through the App's bridge (`WebRequestMessageHandler`): the task completes with the
/// reply's object, or fails with a reason fit for the log. Main thread.
CloudTaskPtr<QJsonObject> Send(App& app, const AwsJsonRequest& call);

/// `text` with the call's secrets (secret key, session token, key id, any signature) masked.
std::string Mask(std::string text, const std::optional<AwsSigV4::Credentials>& credentials);

} // namespace AwsJsonCall

} // namespace Pellucor
