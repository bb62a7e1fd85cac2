#pragma once

#include "engine/runtime/Routine.h"
#include "online/backend/ApiCall.h"

#include <string>

namespace Pellucor {

class APIManager;

/// The account's life in the session: from sign-in data to the user record and the lobby, sign-out,
/// deletion, the Google binding, the push channel's reconnect after a refresh, the pushed deposit and
/// the reminder notifications.
class SessionLifecycle
{
public:
    explicit SessionLifecycle(APIManager& session) : session_(session) {}

    void SetUserData(const JsonNode& data);
    void SetUserDataAutoLogin(const JsonNode& data);
    void GetUserData();
    void CallbackLoadUserData(const ApiResult& result);
    /// Fills the profile from the "data" of GET "users".
    void ApplyUserRecord(const JsonNode& data);

    void SignOut();
    void CallbackSignOut(const ApiResult& result);
    void DeactivateAccount(const std::string& reason);
    Routine CallbackDeactivateAccount(ApiResult result);
    void RestartSceneMenu();
    /// The guest id in place of the stored token, and the sign-out of Google and Firebase.
    void ForgetStoredAccount();

    void ReqBindGoogle(const std::string& token);
    Routine BindToken(std::string token);
    void ReconectServer();
    Routine WaitReconnectServer();
    void RefreshBalance(const JsonNode& message, bool fromDeposit);

    void SchudleNotification(const std::string& title, const std::string& text, const std::string& iconSmall,
                             const std::string& iconLarge, double seconds,
                             const std::string& notificationType);
    std::string CreateChannels(const std::string& notificationType);

    /// A short number text: 1.2 K, 3 M.
    static std::string ConvertStr(double value);
    /// Every reserved character percent-encoded, a blank as "%20".
    static std::string MyEscapeURL(const std::string& url);

private:
    /// The push channel, opened with this session's user and tokens, when one exists.
    void ConnectPushChannel();
    void SignOutGoogle();

    APIManager& session_;
};

} // namespace Pellucor
