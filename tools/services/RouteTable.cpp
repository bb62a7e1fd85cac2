#include "RouteTable.h"

#include "KeyRing.h"
#include "Refusal.h"

#include <QJsonObject>

#include <cstdio>

namespace Pellucor::Services {
namespace {

QHttpServerResponse Envelope(const QJsonObject& body, int status)
{
    return QHttpServerResponse(body, static_cast<QHttpServerResponder::StatusCode>(status));
}

} // namespace

RouteTable::RouteTable(QHttpServer& http, const KeyRing& keys) : http_(http), keys_(keys)
{}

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
    const QString rule = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    if (rule.contains(QStringLiteral("<arg>"))) {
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

QHttpServerResponse RouteTable::Failure(int status, const QString& message)
{
    return Envelope({{"status", "error"}, {"message", message}, {"data", QJsonValue::Null}}, status);
}

QHttpServerResponse RouteTable::Serve(const Handler& handler, Caller caller,
                                      const QHttpServerRequest& request, const QString& arg) const
{
    try {
        const QByteArray authorization = request.value("Authorization");
        const QByteArray prefix = "Bearer ";
        const QByteArray key =
            authorization.startsWith(prefix) ? authorization.mid(prefix.size()) : QByteArray();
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
        if (!request.body().isEmpty() && !type.startsWith("application/x-www-form-urlencoded")) {
            throw Refusal(415, QStringLiteral("The body must be form-encoded."));
        }
        const Call call{request, arg, FormFields::Parse(request.body())};
        const Answer answer = handler(call);
        QJsonObject body{{"status", "success"}, {"message", answer.message}, {"data", answer.data}};
        if (answer.meta) {
            body.insert("meta", *answer.meta);
        }
        return Envelope(body, 200);
    } catch (const Refusal& refusal) {
        return Failure(refusal.status, refusal.message);
    } catch (const std::exception& fault) {
        // The path is safe to print; the body and headers may carry credentials and are not.
        std::fprintf(stderr, "pellucor-services: %s failed: %s\n", qPrintable(request.url().path()),
                     fault.what());
        return Failure(500, QStringLiteral("The services met an internal error."));
    }
}

} // namespace Pellucor::Services
