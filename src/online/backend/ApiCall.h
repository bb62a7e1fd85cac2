#pragma once

#include "engine/runtime/Routine.h"
#include "engine/web/Http.h"
#include "online/backend/JsonNode.h"
#include "online/backend/UrlText.h"

#include <functional>
#include <string>

namespace Pellucor {

/// One backend request: GET, or POST with a form-encoded body. `path` is appended to the base URL
/// as it stands, so any value inside it must already be percent-encoded.
struct ApiRequest
{
    std::string method = "GET";
    std::string path;
    Form form;
};

/// A finished backend request, as every callback receives it, whatever its outcome.
struct ApiResult
{
    ApiRequest request;
    HttpResponse response;
    /// The reply's JSON; missing when the body is not JSON.
    JsonNode reply;

    static ApiResult From(ApiRequest request, HttpResponse response);

    /// No HTTP reply at all (unreachable, TLS refused, timed out).
    bool ConnectionError() const { return !response.error.empty(); }
    /// A 2xx reply that is JSON. A 2xx whose body does not parse is a data-processing error and is
    /// handled as a failure, so no callback works on a broken reply.
    bool Success() const { return response.Succeeded() && (reply.IsObject() || reply.IsArray()); }
    int Status() const { return response.status; }
    /// The envelope's "message"; empty when the reply has none or is not JSON.
    std::string Message() const { return reply["message"].Text(); }
    /// A reply in the backend's own envelope: a JSON object. Anything else (a captive portal's page,
    /// a proxy's error) came from something in between and says nothing about the account.
    bool FromBackend() const { return reply.IsObject(); }
    /// What the player is told of a failed reply: its message, or, when it has none, a line that still
    /// says what happened.
    std::string PlayerMessage() const;
    JsonNode Data() const { return reply["data"]; }
    JsonNode Meta() const { return reply["meta"]; }
    /// "status" of the envelope; only the sign-in routines read it.
    std::string EnvelopeStatus() const { return reply["status"].Text(); }
};

/// A callback that takes the finished request at once.
using ApiCallback = std::function<void(const ApiResult&)>;
/// A callback that takes it and may wait in steps.
using ApiCallbackRoutine = std::function<Routine(ApiResult)>;
/// Builds and runs the same request anew.
using ApiRetry = std::function<Routine()>;

} // namespace Pellucor
