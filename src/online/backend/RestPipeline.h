#pragma once

#include "engine/runtime/Routine.h"
#include "online/backend/ApiCall.h"

#include <string>

namespace Pellucor {

class APIManager;

/// The one road of every backend request: the URL from the base and the path, the standard headers,
/// the loading overlay, the status handling with its panels, one token refresh and one retry where the
/// status asks for them, and the caller's callbacks with the finished request.
class RestPipeline
{
public:
    /// Real seconds before a request is given up as a connection error.
    static constexpr double kTimeoutSeconds = 20;
    /// The message of a 440 that means this account signed in elsewhere.
    static constexpr const char* kAnotherDevice = "Another device logged in.";

    explicit RestPipeline(APIManager& session) : session_(session) {}

    Routine PostAPI(Form form, std::string path, ApiCallback callback, ApiCallbackRoutine routine);
    Routine GetAPI(std::string path, ApiCallback callback, ApiCallbackRoutine routine);
    /// Either of the two for a whole request, which its retry repeats as it stands.
    Routine Request(ApiRequest request, ApiCallback callback, ApiCallbackRoutine routine);
    /// Sends, handles the status, then runs the callbacks. `retry` is empty for a request that is
    /// itself the retry, so a request refreshes and retries at most once.
    Routine RequestAPI(ApiRequest request, ApiRetry retry, ApiCallback callback, ApiCallbackRoutine routine);
    Routine HandleError(const ApiResult& result, ApiRetry retry);
    /// The token refresh; a guest or test session touches nothing. While one runs, another caller
    /// waits for it instead of starting a second.
    Routine AuthRefreshToken();

    /// The seven standard headers, then the form's content type.
    void SetHeaders(HttpRequest& request) const;
    std::string GetPlatformRun() const;

    /// The request as it goes out: the base URL followed directly by the path.
    HttpRequest Build(const ApiRequest& request) const;

    /// The application's version, device id and platform: the first headers of every request.
    void AddClientHeaders(HttpRequest& request, bool withDeviceType) const;

    /// Whether a refused token can be healed: an account session holds a refresh token.
    bool CanRefresh() const;
    /// A refresh reply that refuses the account: the backend's own envelope with a client error.
    /// Anything else (no token in a 2xx, a page from something in between, a server fault) keeps it.
    static bool Refusal(const ApiResult& result);

private:
    Routine Refresh();
    void ForcedSignOut();

    APIManager& session_;
    /// The account has been signed out; the sign-in scene comes once no match is under way.
    bool signOutPending_ = false;
};

/// Sends `request` through the App's HTTP client and waits for the reply, which lands in `out`; with
/// no HTTP client the reply is a connection error. The reply is dropped if the waiting routine dies.
Routine SendAndWait(App& app, HttpRequest request, HttpResponse& out);

/// An application/x-www-form-urlencoded POST of `form`.
void SetForm(HttpRequest& request, const Form& form);

} // namespace Pellucor
