/*
 * Binds handlers to paths on the HTTP server and turns each outcome into one JSON envelope with
 * status, message and data. A request passes through `Serve`, which checks the key, sizes and
 * content type and builds the `Call`, and then through `Respond`, which runs the work and
 * translates its exceptions. Held GETs take the same way once; if the answer is a 409 they are
 * parked in `held_`, and a timer puts them through `Respond` again until the answer changes, the
 * deadline passes or the client goes. The route callbacks capture `this`, so the table must live
 * as long as the server dispatches to it.
 */
#include "RouteTable.h"

#include "KeyRing.h"
#include "Refusal.h"
#include "ServiceClock.h"

#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace Pellucor::Services {
namespace {

QHttpServerResponse Envelope(const QJsonObject& body, int status)
{
    return QHttpServerResponse(body, static_cast<QHttpServerResponder::StatusCode>(status));
}

} // namespace

RouteTable::RouteTable(QHttpServer& http, const KeyRing& keys, const ServiceClock& clock)
    : http_(http), keys_(keys), clock_(clock), holdTimer_(std::make_unique<QTimer>())
{
    // The timer is only configured here; it starts with the first held request. The table owns it,
    // so its callback cannot fire after the table is gone.
    holdTimer_->setInterval(kHoldPollMs);
    QObject::connect(holdTimer_.get(), &QTimer::timeout, [this] { AskHeldAgain(); });
}

// Held requests go unanswered: their connections close with the server.
RouteTable::~RouteTable() = default;

void RouteTable::Get(const QString& path, Handler handler, Caller caller)
{
    Add(QHttpServerRequest::Method::Get, path, std::move(handler), caller);
}

void RouteTable::Post(const QString& path, Handler handler, Caller caller)
{
    Add(QHttpServerRequest::Method::Post, path, std::move(handler), caller);
}

void RouteTable::Add(QHttpServerRequest::Method method, const QString& path, Handler handler, Caller caller)
{
    // Both spellings are accepted: "pvp/ready/" becomes "/pvp/ready/", while "/banners" stays as
    // it is.
    const QString rule = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    if (rule.contains(QStringLiteral("<arg>"))) {
        // `QHttpServer` hands the matched segment to the callback as an extra parameter, so a path
        // with an argument needs a different signature from one without.
        http_.route(rule, method,
                    [this, handler, caller](const QString& arg, const QHttpServerRequest& request) {
                        return Serve(handler, caller, request, arg);
                    });
    } else {
        http_.route(rule, method, [this, handler, caller](const QHttpServerRequest& request) {
            return Serve(handler, caller, request, QString());
        });
    }
}

// The handler runs once and its `Later` may run many times. The `Call` it was given ends with the
// first pass, so the `Later` must own copies of what it needs and not refer to the call.
void RouteTable::GetHeld(const QString& path, HeldHandler handler, qint64 holdSeconds, Caller caller)
{
    const QString rule = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    http_.route(rule, QHttpServerRequest::Method::Get,
                [this, handler, caller, holdSeconds](const QHttpServerRequest& request,
                                                     QHttpServerResponder&& responder) {
                    Later later;
                    const QHttpServerResponse first = Serve(
                        [&](const Call& call) {
                            // Stored outside the lambda so that it survives `Serve`. If a check or
                            // the handler itself refuses, `later` stays empty and the reply goes
                            // out at once, even when it is a 409.
                            later = handler(call);
                            return later();
                        },
                        caller, request, QString());
                    if (!later || first.statusCode() != QHttpServerResponder::StatusCode::Conflict ||
                        static_cast<int>(held_.size()) >= kMaxHeld) {
                        first.write(std::move(responder));
                        return;
                    }
                    Held held;
                    // Taken before the responder is moved from on the next line.
                    held.socket = responder.socket();
                    held.responder = std::make_unique<QHttpServerResponder>(std::move(responder));
                    held.later = std::move(later);
                    held.path = request.url().path();
                    // With the clock at 1000 and a hold of 20 the deadline is 1020: a 409 at 1019
                    // keeps waiting, one at 1020 is sent.
                    held.deadline = clock_.NowSeconds() + holdSeconds;
                    held_.push_back(std::move(held));
                    if (!holdTimer_->isActive())
                        holdTimer_->start();
                });
}

void RouteTable::AskHeldAgain()
{
    const qint64 now = clock_.NowSeconds();
    for (auto it = held_.begin(); it != held_.end();) {
        // The guarded pointer turns null when the socket is deleted. Such an entry is dropped
        // without running its `Later`, as nobody is left to read the answer.
        if (!it->socket || it->socket->state() != QAbstractSocket::ConnectedState) {
            it = held_.erase(it);
            continue;
        }
        // `Respond` and not `Serve`: the request object is no longer at hand, and its checks
        // passed on the first round.
        const QHttpServerResponse response = Respond(it->later, it->path);
        if (response.statusCode() == QHttpServerResponder::StatusCode::Conflict && now < it->deadline) {
            ++it;
            continue;
        }
        response.write(std::move(*it->responder));
        it = held_.erase(it);
    }
    // With nothing held the timer stops; `GetHeld` starts it again.
    if (held_.empty())
        holdTimer_->stop();
}

QHttpServerResponse RouteTable::Respond(const std::function<Answer()>& work, const QString& path)
{
    try {
        const Answer answer = work();
        QJsonObject body{{"status", "success"}, {"message", answer.message}, {"data", answer.data}};
        if (answer.meta) {
            body.insert("meta", *answer.meta);
        }
        return Envelope(body, 200);
    } catch (const Refusal& refusal) {
        // `Refusal` is itself a `std::exception`, so its handler must stay first, or each refusal
        // would become a 500.
        return Failure(refusal.status, refusal.message);
    } catch (const std::exception& fault) {
        // The path is safe to print; the body and headers may carry credentials and are not.
        std::fprintf(stderr, "pellucor-services: %s failed: %s\n", qPrintable(path), fault.what());
        return Failure(500, QStringLiteral("The services met an internal error."));
    }
}

QHttpServerResponse RouteTable::Failure(int status, const QString& message)
{
    return Envelope({{"status", "error"}, {"message", message}, {"data", QJsonValue::Null}}, status);
}

// Covers what happens before the handler runs: exceptions from the checks and from form decoding
// are caught here, those from the handler already in `Respond`.
QHttpServerResponse RouteTable::Serve(const Handler& handler, Caller caller,
                                      const QHttpServerRequest& request, const QString& arg) const
{
    try {
        const QByteArray authorization = request.value("Authorization");
        const QByteArray prefix = "Bearer ";
        const QByteArray key =
            authorization.startsWith(prefix) ? authorization.mid(prefix.size()) : QByteArray();
        // A missing header or another scheme leaves the key empty, and that is judged like any
        // other key.
        if (!keys_.Accepts(caller, key)) {
            // Not 401: a client answers 401 with a token refresh, and no refresh mends a wrong key.
            throw Refusal(403, QStringLiteral("This application key may not make this request."));
        }
        if (request.body().size() > kMaxBodyBytes) {
            throw Refusal(413, QStringLiteral("The request body is too large."));
        }
        if (arg.size() > kMaxArgLength) {
            throw Refusal(400, QStringLiteral("The path argument is too long."));
        }
        const QByteArray type = request.value("Content-Type").toLower();
        // An empty body needs no type, which lets GETs and bare POSTs through. Matching the start
        // accepts a trailing parameter such as "; charset=utf-8".
        if (!request.body().isEmpty() && !type.startsWith("application/x-www-form-urlencoded")) {
            throw Refusal(415, QStringLiteral("The body must be form-encoded."));
        }
        const Call call{request, arg, FormFields::Parse(request.body())};
        return Respond([&] { return handler(call); }, request.url().path());
    } catch (const Refusal& refusal) {
        return Failure(refusal.status, refusal.message);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "pellucor-services: %s failed: %s\n", qPrintable(request.url().path()),
                     fault.what());
        return Failure(500, QStringLiteral("The services met an internal error."));
    }
}

} // namespace Pellucor::Services
