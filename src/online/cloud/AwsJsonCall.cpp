/*
 * Builds, sends and reads JSON calls to AWS services. Send makes the request with Build, hands it
 * to the App's web bridge and, once the response is there, lets Read turn it into an object or a
 * failure text that completes or fails the caller's task. Read takes AWS error bodies apart with
 * AwsError::Parse and passes their messages through Mask. Send makes one attempt; Retryable only
 * judges a response and its outcome, and repeating the call is left to the caller.
 */
#include "online/cloud/AwsJsonCall.h"

#include "engine/device/Device.h"
#include "online/cloud/WebRequestMessageHandler.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace Pellucor {

std::optional<AwsError> AwsError::Parse(const std::string& body)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue type = object.value(QStringLiteral("__type"));
    if (!type.isString())
        return std::nullopt;
    AwsError error;
    const QString name = type.toString();
    // Without a '#', indexOf gives -1 and mid(0) keeps the whole name; "a.b#SlowDown" becomes
    // "SlowDown". Retryable compares against this short form.
    error.type = name.mid(name.indexOf(QLatin1Char('#')) + 1).toStdString();
    // The key is spelled either way; a value that is not a string is passed over, and with neither
    // present the message stays empty.
    for (const auto* key : {"Message", "message"})
        if (const QJsonValue message = object.value(QLatin1String(key)); message.isString()) {
            error.message = message.toString().toStdString();
            break;
        }
    return error;
}

namespace AwsJsonCall {

std::string HostOf(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url));
    std::string host = parsed.host(QUrl::FullyEncoded).toStdString();
    if (parsed.port() != -1)
        host += ":" + std::to_string(parsed.port());
    return host;
}

HttpRequest Build(const AwsJsonRequest& call, std::int64_t utcMilliseconds)
{
    HttpRequest request;
    request.method = "POST";
    request.url = call.url;
    // The JSON is serialized once, and the same bytes are sent and signed. Serializing or changing
    // the body again after signing would break the signature's hash.
    request.body = QJsonDocument(call.body).toJson(QJsonDocument::Compact).toStdString();
    request.timeoutSeconds = call.timeoutSeconds;
    AwsSigV4::Call signing;
    signing.host = HostOf(call.url);
    signing.target = call.target;
    signing.body = request.body;
    if (call.credentials) {
        signing.amzDate = AwsSigV4::AmzDate(utcMilliseconds);
        signing.region = call.region;
        signing.service = call.service;
        AwsSigV4::Sign(request, signing, *call.credentials);
    } else {
        request.headers = {
            {"Content-Type", signing.contentType}, {"Host", signing.host}, {"X-Amz-Target", call.target}};
    }
    return request;
}

std::string Mask(std::string text, const std::optional<AwsSigV4::Credentials>& credentials)
{
    if (credentials)
        for (const std::string& secret :
             {credentials->secretKey, credentials->sessionToken, credentials->accessKeyId})
            if (!secret.empty())
                for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
                    text.replace(at, secret.size(), "***");
    // An error that quotes the Authorization header quotes its signature.
    static const QRegularExpression kSignature(QStringLiteral("(Signature=)[0-9a-fA-F]+"));
    return QString::fromStdString(text).replace(kSignature, QStringLiteral("\\1***")).toStdString();
}

Outcome Read(const HttpResponse& response, const AwsJsonRequest& call)
{
    Outcome outcome;
    // Status 0 stands for a call that got no HTTP reply, so there is no body to read and the
    // transport's own error is the reason.
    if (response.status == 0) {
        outcome.failure = response.error.empty() ? "no reply" : response.error;
        return outcome;
    }
    if (response.status == 200) {
        QJsonParseError parseError{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(response.body), &parseError);
        if (parseError.error == QJsonParseError::NoError && document.isObject())
            outcome.body = document.object();
        else
            outcome.failure = "the reply is not a JSON object";
        return outcome;
    }
    // Every status but 200 and 0 comes here, other 2xx codes included, and never sets `body`.
    outcome.error = AwsError::Parse(response.body);
    if (outcome.error) {
        // The message is masked before Text() copies it into `failure`, so both fields carry the
        // masked form.
        outcome.error->message = Mask(outcome.error->message, call.credentials);
        outcome.failure = outcome.error->Text();
    } else {
        outcome.failure = "HTTP " + std::to_string(response.status);
    }
    return outcome;
}

bool Retryable(const HttpResponse& response, const Outcome& outcome)
{
    if (outcome.body)
        return false;
    if (response.status == 0)
        return true;
    if (response.status == 500 || response.status == 502 || response.status == 503 || response.status == 504)
        return true;
    // A 200 whose body is not a JSON object has neither body nor error and ends here as not
    // retryable.
    if (!outcome.error)
        return false;
    static constexpr std::string_view kPassing[] = {
        // throttling
        "Throttling", "ThrottlingException", "ThrottledException", "RequestThrottledException",
        "TooManyRequestsException", "ProvisionedThroughputExceededException",
        "TransactionInProgressException", "RequestLimitExceeded", "BandwidthLimitExceeded",
        "LimitExceededException", "RequestThrottled", "SlowDown", "EC2ThrottledException",
        // time-outs
        "RequestTimeout", "RequestTimeoutException", "PriorRequestNotComplete"};
    // The names matter for statuses not listed above: a 400 with "ThrottlingException" is
    // retryable, a 400 with a type not in the list is not. The match is exact, case included.
    for (std::string_view name : kPassing)
        if (outcome.error->type == name)
            return true;
    return false;
}

CloudTaskPtr<QJsonObject> Send(App& app, const AwsJsonRequest& call)
{
    auto task = std::make_shared<CloudTask<QJsonObject>>();
    const auto* device = app.Service<Device>();
    const std::int64_t now = device ? device->Now().utcMilliseconds : 0;
    auto& bridge = app.EnsureService<WebRequestMessageHandler>();
    auto http = bridge.SendAsync(Build(call, now));
    // The canceller holds `http` strongly, so the caller's task also keeps the HTTP task reachable
    // for as long as it holds the canceller.
    task->SetCanceller([&bridge, http] { bridge.Cancel(http); });
    std::weak_ptr<CloudTask<QJsonObject>> weak = task;
    // The call's credentials stay with the completion only to mask them out of an error.
    std::weak_ptr<CloudTask<HttpResponse>> weakHttp = http;
    // The completion holds both tasks weakly. A strong `http` would make the HTTP task own itself
    // through its own callback, and a strong `task` would close a cycle with the canceller.
    http->OnDone([weak, weakHttp, credentials = call.credentials] {
        auto task = weak.lock();
        auto http = weakHttp.lock();
        if (!task || !http || !http->Succeeded())
            return;
        // Read uses nothing of the request but its credentials, so a request with only those
        // filled in is enough.
        AwsJsonRequest masking;
        masking.credentials = credentials;
        Outcome outcome = Read(http->Value(), masking);
        if (outcome.body)
            task->Complete(std::move(*outcome.body));
        else
            task->Fail(std::move(outcome.failure));
    });
    return task;
}

} // namespace AwsJsonCall

} // namespace Pellucor
