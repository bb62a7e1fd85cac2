#pragma once

#include "engine/runtime/App.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellucor {

struct HttpHeader
{
    std::string name;
    std::string value;
};

/// Whether two header names are the same name: HTTP compares them without case.
bool SameHeaderName(const std::string& a, const std::string& b);

struct HttpRequest
{
    std::string method = "GET";
    /// The whole address, query included. Values in it must already be percent-encoded.
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    /// Real seconds before the request is given up with `timedOut`.
    double timeoutSeconds = 20;
};

struct HttpResponse
{
    /// The HTTP status, or 0 when no reply came (see `error`).
    int status = 0;
    std::string body;
    std::vector<HttpHeader> headers;
    /// Why no reply came: a transport or TLS failure, said without the address or any header, so that
    /// it may be logged. Empty when a reply came, whatever its status.
    std::string error;
    bool timedOut = false;

    /// The first header of that name, compared without case; empty when absent.
    std::string Header(const std::string& name) const;
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

/// The App's way to the web. Replies are delivered on the main loop in `EarlyUpdate`, never inside
/// `Send`, so a caller may send from within a reply's handler.
class Http : public AppService
{
public:
    using Done = std::function<void(const HttpResponse&)>;
    using Ticket = std::uint64_t;

    /// Sends the request. `done` runs once, on a later frame, unless the ticket is cancelled first.
    virtual Ticket Send(HttpRequest request, Done done) = 0;
    /// Forgets the request: its `done` will not run. Unknown or finished tickets are ignored.
    virtual void Cancel(Ticket ticket) = 0;
};

/// A request a routine can wait for. The reply is dropped, never delivered to a dead frame, when the
/// routine dies first.
///
///     HttpExchange call(http, std::move(request));
///     co_await call.Reply();
///     const HttpResponse& reply = call.Response();
class HttpExchange
{
public:
    HttpExchange(Http& http, HttpRequest request);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    WaitUntil Reply() const;
    bool Done() const { return state_->done; }
    const HttpResponse& Response() const { return state_->response; }

private:
    struct State
    {
        bool done = false;
        HttpResponse response;
    };
    Http& http_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    Http::Ticket ticket_ = 0;
};

} // namespace Pellucor
