#pragma once

#include "Answer.h"
#include "FormFields.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <list>
#include <memory>

class QTimer;

namespace Pellucor::Services {

class KeyRing;
class ServiceClock;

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
    /// What a held route answers once the request's checks have passed; it may be asked again.
    using Later = std::function<Answer()>;
    using HeldHandler = std::function<Later(const Call&)>;

    RouteTable(QHttpServer& http, const KeyRing& keys, const ServiceClock& clock);
    ~RouteTable();

    /// `path` is written as the client writes it ("pvp/can-start/"); "<arg>" marks one path segment.
    void Get(const QString& path, Handler handler, Caller caller = Caller::Client);
    void Post(const QString& path, Handler handler, Caller caller = Caller::Client);
    /// A GET whose answer may not be there yet: while its `Later` refuses with 409, the request is
    /// held and asked again every `kHoldPollMs`, for at most `holdSeconds` of the services' clock;
    /// then the last answer goes out, the refusal included. A client that goes meanwhile is
    /// forgotten. No more than `kMaxHeld` wait at once; beyond that the refusal goes out at once.
    void GetHeld(const QString& path, HeldHandler handler, qint64 holdSeconds,
                 Caller caller = Caller::Client);

    /// The envelope of a refusal, for replies made outside a route.
    static QHttpServerResponse Failure(int status, const QString& message);

    static constexpr qsizetype kMaxBodyBytes = 16 * 1024;
    static constexpr qsizetype kMaxArgLength = 64;
    static constexpr int kHoldPollMs = 200;
    static constexpr int kMaxHeld = 256;

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        std::unique_ptr<QHttpServerResponder> responder;
        Later later;
        QString path;
        qint64 deadline = 0;
    };

    void Add(QHttpServerRequest::Method method, const QString& path, Handler handler, Caller caller);
    QHttpServerResponse Serve(const Handler& handler, Caller caller, const QHttpServerRequest& request,
                              const QString& arg) const;
    /// The envelope of what `work` answers or throws; `path` names the request in a fault's line.
    static QHttpServerResponse Respond(const std::function<Answer()>& work, const QString& path);
    void AskHeldAgain();

    QHttpServer& http_;
    const KeyRing& keys_;
    const ServiceClock& clock_;
    std::list<Held> held_;
    std::unique_ptr<QTimer> holdTimer_;
};

} // namespace Pellucor::Services
