#pragma once

#include "engine/web/Http.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Pellucor {

/// The web of a test: a handler plays the server. Each reply arrives `delaySeconds` of the App's real
/// time after its request, in `EarlyUpdate`, never inside `Send`; replies due in the same frame arrive
/// in the order of their requests.
///
///     auto& http = app.AddService<Http>(std::make_unique<MemoryHttp>(app));
///     static_cast<MemoryHttp&>(http).handler = [](const HttpRequest& r) {
///         return MemoryHttp::Reply(200, R"({"status":true})");
///     };
///
/// A request also ends the way a real one would when the handler says so: `Failure` (no reply, an
/// error), `NoAnswer` (the server stays silent, so it times out after the request's own
/// `timeoutSeconds`) or `Later` (held until the test calls `Answer`, or until its time-out).
class MemoryHttp : public Http
{
public:
    /// What the handler decides for one request.
    struct Outcome
    {
        enum class Kind
        {
            Reply,
            Later,
            NoAnswer
        };
        Kind kind = Kind::Reply;
        HttpResponse response;
    };
    using Handler = std::function<Outcome(const HttpRequest&)>;

    static Outcome Reply(int status, std::string body, std::vector<HttpHeader> headers = {});
    /// No reply: the transport failed with `error` (said without the address, as the real one does).
    static Outcome Failure(std::string error = "connection refused");
    static Outcome NoAnswer();
    static Outcome Later();

    /// Makes one and registers it as the App's `Http`.
    static MemoryHttp& Install(App& app);

    explicit MemoryHttp(App& app, Handler handler = {});

    Ticket Send(HttpRequest request, Done done) override;
    void Cancel(Ticket ticket) override;
    void EarlyUpdate() override;

    /// Decides each reply; without one every request gets 404.
    Handler handler;
    /// Real seconds between a request and its reply (or failure).
    double delaySeconds = 0.05;
    /// While set, replies that fall due wait; time-outs still happen. Clearing it lets them go.
    bool holdReplies = false;

    /// Every request seen, in order, also the cancelled ones.
    const std::vector<HttpRequest>& Requests() const { return requests_; }
    /// Requests sent whose reply has not been delivered, cancelled or timed out.
    std::size_t Open() const { return pending_.size(); }
    /// Answers the request with this index in `Requests()` that the handler put off with `Later`;
    /// false when it is not waiting any more (answered, cancelled or timed out).
    bool Answer(std::size_t requestIndex, HttpResponse response);
    /// How many requests were cancelled.
    int Cancelled() const { return cancelled_; }

private:
    struct Pending
    {
        Ticket ticket = 0;
        std::size_t index = 0;
        Done done;
        std::optional<HttpResponse> response;
        /// When the reply is due; unset while it waits for `Answer`.
        std::optional<double> dueAt;
        double timeoutAt = 0;
    };
    App& app_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
    /// The replies of the frame being delivered: a reply handler may cancel one of them.
    std::vector<Pending> delivering_;
    Ticket nextTicket_ = 1;
    int cancelled_ = 0;
};

} // namespace Pellucor
