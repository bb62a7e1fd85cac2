#pragma once

#include "Answer.h"
#include "FormFields.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

#include <functional>

namespace Pellucor::Services {

class KeyRing;

/// Which application key a route accepts in "Authorization: Bearer ...".
enum class Caller
{
    Client,     ///< the game client's key
    GameServer, ///< the game servers' own key: the result report alone
};

/// One request as a handler sees it: the HTTP request, the text of the path's argument (where the
/// route has one) and the decoded form of a POST.
struct Call
{
    const QHttpServerRequest& http;
    QString arg;
    FormFields form;
};

/// Registers the backend's routes on the HTTP server and wraps each handler: the application key
/// is checked first, the body is bounded and decoded, and whatever the handler throws becomes the
/// envelope's error reply, so no request can take the program down or half-apply a change.
class RouteTable
{
public:
    using Handler = std::function<Answer(const Call&)>;

    RouteTable(QHttpServer& http, const KeyRing& keys);

    /// `path` is written as the client writes it ("pvp/can-start/"); "<arg>" marks one path segment.
    void Get(const QString& path, Handler handler, Caller caller = Caller::Client);
    void Post(const QString& path, Handler handler, Caller caller = Caller::Client);

    /// The envelope of a refusal, for replies made outside a route.
    static QHttpServerResponse Failure(int status, const QString& message);

    static constexpr qsizetype kMaxBodyBytes = 16 * 1024;
    static constexpr qsizetype kMaxArgLength = 64;

private:
    void Add(QHttpServerRequest::Method method, const QString& path, Handler handler, Caller caller);
    QHttpServerResponse Serve(const Handler& handler, Caller caller, const QHttpServerRequest& request,
                              const QString& arg) const;

    QHttpServer& http_;
    const KeyRing& keys_;
};

} // namespace Pellucor::Services
