/*
 * Hands out temporary AWS credentials for an identity pool, fetching them with one or two chained
 * calls. Get answers from the kept credentials or starts Fetch, which asks for an identity first
 * if none is kept and then for its credentials. Replies come back through Call's callback, and
 * Finish settles the task in fetching_ that concurrent callers share.
 */
#include "online/cloud/CognitoCredentials.h"

#include "engine/device/ConfigResource.h"
#include "engine/device/Device.h"
#include "online/cloud/AwsJsonCall.h"
#include "online/cloud/CloudSettings.h"

#include <cmath>

namespace Pellucor {
namespace {
const char* const kFallbackRegion = "ap-southeast-1";

/// A JSON string that is not empty, or nothing.
std::optional<std::string> Text(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString().toStdString();
}
} // namespace

CognitoCredentials::CognitoCredentials(App& app) : app_(app)
{
    const auto* config = app.Service<ConfigResource>();
    poolId_ = config ? config->Get(CloudSettings::kIdentityPoolId) : std::string();
    const auto colon = poolId_.find(':');
    // A pool id of "eu-west-1:1234" gives "eu-west-1"; an id with no colon, or with nothing before
    // it, takes the fallback region.
    region_ = colon == std::string::npos || colon == 0 ? kFallbackRegion : poolId_.substr(0, colon);
    url_ = CloudSettings::ForRegion(config ? config->Get(CloudSettings::kCognitoUrl)
                                           : std::string(CloudSettings::kCognitoUrl.defaultValue),
                                    region_);
}

CognitoCredentials& CognitoCredentials::Of(App& app)
{
    return app.EnsureService<CognitoCredentials>();
}

double CognitoCredentials::NowSeconds() const
{
    const auto* device = app_.Service<Device>();
    return device ? static_cast<double>(device->Now().utcMilliseconds) / 1000.0 : 0.0;
}

void CognitoCredentials::ForgetIdentity()
{
    // The kept credentials were issued for this identity, so both go together.
    identityId_.clear();
    credentials_.reset();
}

CloudTaskPtr<AwsSigV4::Credentials> CognitoCredentials::Get()
{
    // With an expiration of 10000 and the margin of 300, the kept credentials are served while the
    // clock is below 9700.
    if (credentials_ && NowSeconds() < credentials_->expiration - kRenewMarginSeconds) {
        auto ready = std::make_shared<CloudTask<AwsSigV4::Credentials>>();
        ready->Complete(credentials_->credentials);
        return ready;
    }
    if (fetching_ && !fetching_->Done())
        return fetching_;
    fetching_ = std::make_shared<CloudTask<AwsSigV4::Credentials>>();
    // Fetch can end before it returns, as it does with an empty pool id, and Finish then empties
    // fetching_. The local copy still gives the caller the settled task.
    auto task = fetching_;
    Fetch();
    return task;
}

void CognitoCredentials::Fetch()
{
    if (poolId_.empty()) {
        Finish("no identity pool is configured (IDENTITY_POOL_ID)");
        return;
    }
    if (!identityId_.empty()) {
        FetchCredentials();
        return;
    }
    Call("GetId", {{"IdentityPoolId", QString::fromStdString(poolId_)}},
         [this](const CloudTask<QJsonObject>& reply) {
             if (!reply.Succeeded()) {
                 Finish("GetId: " + reply.Error());
                 return;
             }
             const auto id = Text(reply.Value(), "IdentityId");
             if (!id) {
                 Finish("GetId: the reply has no IdentityId");
                 return;
             }
             // Kept even if the next call fails, so a later attempt can skip GetId.
             identityId_ = *id;
             FetchCredentials();
         });
}

void CognitoCredentials::FetchCredentials()
{
    const QJsonObject body{{"IdentityId", QString::fromStdString(identityId_)}};
    Call("GetCredentialsForIdentity", body, [this](const CloudTask<QJsonObject>& reply) {
        if (!reply.Succeeded()) {
            // The pool forgot the identity (or never had it): the next attempt asks for a new one.
            if (reply.Error().rfind("ResourceNotFoundException", 0) == 0)
                identityId_.clear();
            Finish("GetCredentialsForIdentity: " + reply.Error());
            return;
        }
        const QJsonObject credentials = reply.Value().value(QStringLiteral("Credentials")).toObject();
        Held held;
        const auto keyId = Text(credentials, "AccessKeyId");
        const auto secret = Text(credentials, "SecretKey");
        const auto token = Text(credentials, "SessionToken");
        if (!keyId || !secret || !token) {
            Finish("GetCredentialsForIdentity: the reply has no complete credentials");
            return;
        }
        held.credentials = {*keyId, *secret, *token};
        const QJsonValue expiration = credentials.value(QStringLiteral("Expiration"));
        const double seconds = expiration.isDouble() ? expiration.toDouble() : 0;
        // A missing, non-numeric or non-positive Expiration becomes now plus 900 seconds; less the
        // renewal margin, such credentials are reused for 600 seconds.
        held.expiration =
            std::isfinite(seconds) && seconds > 0 ? seconds : NowSeconds() + kAssumedLifetimeSeconds;
        // Must be set before Finish, which reads credentials_ when there is no error.
        credentials_ = held;
        Finish(std::nullopt);
    });
}

void CognitoCredentials::Call(const char* operation, QJsonObject body,
                              std::function<void(const CloudTask<QJsonObject>&)> onReply)
{
    AwsJsonRequest call;
    call.url = url_;
    call.target = std::string("AWSCognitoIdentityService.") + operation;
    call.body = std::move(body);
    call_ = AwsJsonCall::Send(app_, call);
    // The task may outlive this object, and holds its own callback: neither may keep the other alive.
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<CloudTask<QJsonObject>> weakReply = call_;
    call_->OnDone([alive, weakReply, onReply = std::move(onReply)] {
        // The lock also keeps this reply alive while onReply runs: the GetId reply starts the next
        // call, which replaces call_.
        auto reply = weakReply.lock();
        if (alive.expired() || !reply)
            return;
        onReply(*reply);
    });
}

void CognitoCredentials::Finish(std::optional<std::string> error)
{
    // The task leaves fetching_ before it is settled, because settling runs the waiting actions at
    // once. An action that calls Get again then starts a fresh fetch, and nothing here overwrites
    // it afterwards.
    auto task = std::move(fetching_);
    fetching_.reset();
    if (!task)
        return;
    if (error) {
        app_.Log().Error("[Cognito] " + *error);
        task->Fail(*error);
    } else {
        task->Complete(credentials_->credentials);
    }
}

} // namespace Pellucor
