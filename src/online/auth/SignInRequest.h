#pragma once

#include "engine/runtime/Routine.h"
#include "online/backend/ApiCall.h"

#include <string>

namespace Pellucor {

class APIManager;

/// How a sign-in reply is taken, in this order: no reply, 426, 503, 502, a 2xx, anything else. A
/// failed reply that is not the backend's own JSON counts as a server problem.
enum class SignInReply
{
    ConnectionError,
    ForceUpdate,
    Maintenance,
    ServerError,
    Success,
    Failure
};

/// The sign-in requests' own road: they go around the pipeline, with their own headers, and never
/// refresh a token or retry.
class SignInRequest
{
public:
    /// POSTs `form` to the base URL + `path` with the sign-in headers; `refreshToken` is sent as
    /// "x-refresh-token" only by the automatic sign-in (pass nothing otherwise).
    static Routine Post(APIManager& session, std::string path, Form form, const std::string* refreshToken,
                        ApiResult& out);
    /// Classifies the reply and, for the first four kinds, shows their panel.
    static SignInReply Classify(APIManager& session, const ApiResult& result);
};

} // namespace Pellucor
