#pragma once

#include "engine/runtime/App.h"
#include "online/cloud/AwsSigV4.h"
#include "online/cloud/CloudTask.h"

#include <QJsonObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Pellucor {

/// Anonymous credentials of a Cognito identity pool: GetId once (the identity is kept and reused), then
/// GetCredentialsForIdentity, repeated when the credentials come within `kRenewMarginSeconds` of their
/// Expiration by the device's clock. Both calls are unsigned. One per App, so the identity outlives
/// the lobby (`CognitoCredentials::Of(app)`).
class CognitoCredentials : public AppService
{
public:
    static constexpr double kRenewMarginSeconds = 300;
    /// When a reply gives no usable Expiration, how long the credentials are trusted.
    static constexpr double kAssumedLifetimeSeconds = 900;

    /// Reads IDENTITY_POOL_ID and COGNITO_URL; the pool's region is the part before its colon.
    explicit CognitoCredentials(App& app);
    static CognitoCredentials& Of(App& app);

    /// Credentials fit to sign with now: the kept ones, or new ones on their way. Calls made while
    /// credentials are fetched share the one fetch. Main thread.
    CloudTaskPtr<AwsSigV4::Credentials> Get();
    /// Forgets the credentials (the service refused them), so the next `Get` fetches new ones.
    void Invalidate() { credentials_.reset(); }
    /// Forgets the identity too (the pool no longer knows it).
    void ForgetIdentity();

    const std::string& IdentityId() const { return identityId_; }
    const std::string& Region() const { return region_; }

private:
    void Fetch();
    void FetchCredentials();
    /// Sends one unsigned Cognito call; `onReply` runs only while this object lives.
    void Call(const char* operation, QJsonObject body,
              std::function<void(const CloudTask<QJsonObject>&)> onReply);
    void Finish(std::optional<std::string> error);
    double NowSeconds() const;

    App& app_;
    std::string poolId_;
    std::string region_;
    std::string url_;
    std::string identityId_;
    struct Held
    {
        AwsSigV4::Credentials credentials;
        /// Seconds since 1970 UTC.
        double expiration = 0;
    };
    std::optional<Held> credentials_;
    CloudTaskPtr<AwsSigV4::Credentials> fetching_;
    /// The Cognito call under way.
    CloudTaskPtr<QJsonObject> call_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Pellucor
