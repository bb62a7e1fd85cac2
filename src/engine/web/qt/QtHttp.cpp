/*
 * Runs HTTP requests through Qt's network manager and hands each outcome to its handler in
 * `EarlyUpdate`. `Send` files a request in `inFlight_` under its ticket; when the Qt reply
 * finishes, `Finish` turns it into an `HttpResponse` and moves it to `finished_`, from where the
 * next frame delivers it. Time-outs and oversized replies take the same path, by setting a flag
 * and aborting the reply. The Qt callbacks carry only the ticket and look the request up again, so
 * one that is already gone is ignored.
 */
#include "engine/web/qt/QtHttp.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <utility>

namespace Pellucor {

QtHttp::QtHttp() : manager_(std::make_unique<QNetworkAccessManager>())
{
    // A redirect to another origin would carry our headers, credentials among them, somewhere else.
    manager_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QtHttp::~QtHttp()
{
    // `Release` leaves the map alone, so the loop may walk it. Requests still open end here
    // without their handlers being called.
    for (auto& [ticket, flight] : inFlight_)
        Release(flight);
    inFlight_.clear();
}

std::string QtHttp::DescribeError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return "connection refused";
    case QNetworkReply::RemoteHostClosedError:
        return "the server closed the connection";
    case QNetworkReply::HostNotFoundError:
        return "host not found";
    case QNetworkReply::TimeoutError:
        return "timed out";
    case QNetworkReply::SslHandshakeFailedError:
        return "the secure connection could not be verified";
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return "the network is unreachable";
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return "refused a redirect";
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return "the proxy failed";
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        return "not a web address this client can use";
    // The number keeps unlisted errors distinguishable: `UnknownNetworkError` gives "the request
    // failed (network error 99)".
    default:
        return "the request failed (network error " + std::to_string(static_cast<int>(error)) + ")";
    }
}

Http::Ticket QtHttp::Send(HttpRequest request, Done done)
{
    const Ticket ticket = nextTicket_++;
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    if (!url.isValid() ||
        (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http"))) {
        HttpResponse response;
        response.error = "not a web address this client can use";
        // Queued like a finished reply, so `done` never runs inside `Send` and the caller has the
        // ticket first.
        finished_.push_back({ticket, std::move(done), std::move(response)});
        return ticket;
    }
    QNetworkRequest qrequest(url);
    for (const auto& header : request.headers)
        qrequest.setRawHeader(QByteArray::fromStdString(header.name),
                              QByteArray::fromStdString(header.value));

    InFlight flight;
    flight.done = std::move(done);
    flight.reply = manager_->sendCustomRequest(qrequest, QByteArray::fromStdString(request.method),
                                               QByteArray::fromStdString(request.body));
    flight.timer = new QTimer;
    flight.timer->setSingleShot(true);
    const double seconds =
        std::isfinite(request.timeoutSeconds) ? std::max(0.0, request.timeoutSeconds) : 0.0;
    // Whole milliseconds, at most one hour: 2.5 seconds gives 2500 and 10000 seconds gives
    // 3600000. A negative or non-finite time-out became 0 above, so it fires as soon as the event
    // loop runs.
    flight.timer->start(static_cast<int>(std::min(seconds * 1000.0, 3600.0 * 1000.0)));

    QObject::connect(flight.timer, &QTimer::timeout, flight.reply, [this, ticket] {
        auto it = inFlight_.find(ticket);
        if (it == inFlight_.end())
            return;
        // Set before the abort, because aborting emits `finished` and `Finish` reads the flag
        // during that call. Afterwards the entry is erased, so `it` must not be used again.
        it->second.timedOut = true;
        it->second.reply->abort(); // finishes the reply, which hands the time-out over
    });
    flight.connections[0] =
        QObject::connect(flight.reply, &QNetworkReply::downloadProgress, flight.reply,
                         [this, ticket](qint64 received, qint64) {
                             auto it = inFlight_.find(ticket);
                             // Checked as bytes arrive, so a huge reply is stopped early; exactly
                             // `kMaxReplyBytes` still passes. The flag must be set before the
                             // abort here as well.
                             if (it != inFlight_.end() && received > kMaxReplyBytes && !it->second.tooLarge) {
                                 it->second.tooLarge = true;
                                 it->second.reply->abort();
                             }
                         });
    flight.connections[1] = QObject::connect(flight.reply, &QNetworkReply::finished, flight.reply,
                                             [this, ticket] { Finish(ticket); });
    // The callbacks find the request through this map, so the entry has to exist before control
    // returns to the event loop.
    inFlight_.emplace(ticket, std::move(flight));
    return ticket;
}

void QtHttp::Finish(Ticket ticket)
{
    auto it = inFlight_.find(ticket);
    if (it == inFlight_.end())
        return;
    InFlight& flight = it->second;
    QNetworkReply* reply = flight.reply;
    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The flags come first because an aborted reply may already have a status from its headers. A
    // 404 is no error here: it arrives with status 404 and its body, and `error` stays empty.
    if (flight.timedOut) {
        response.timedOut = true;
        response.error = "timed out";
    } else if (flight.tooLarge) {
        response.error = "the reply was too large";
    } else if (status.isValid()) {
        // A reply came: its status says the rest, whatever Qt makes of it.
        response.status = status.toInt();
        response.body = reply->readAll().toStdString();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            response.headers.push_back({name.toStdString(), value.toStdString()});
    } else {
        response.error = DescribeError(reply->error());
    }
    finished_.push_back({ticket, std::move(flight.done), std::move(response)});
    // `flight` refers into the map, so it is released before the entry is erased; erasing alone
    // would not free the timer or the reply.
    Release(flight);
    inFlight_.erase(it);
}

void QtHttp::Release(InFlight& flight)
{
    if (flight.timer) {
        flight.timer->stop();
        // Deleted later, not now: `Finish` can run inside this timer's own `timeout` signal, and
        // the reply's `finished` signal raises the same issue below.
        flight.timer->deleteLater();
        flight.timer = nullptr;
    }
    if (flight.reply) {
        // Only our own connections: Qt's inner ones carry the abort to the connection.
        for (const auto& connection : flight.connections)
            QObject::disconnect(connection);
        // Our connections are cut by now, so this abort cannot call `Finish`, which would erase
        // the entry that `Cancel` or the destructor is still using.
        if (flight.reply->isRunning())
            flight.reply->abort();
        flight.reply->deleteLater();
        flight.reply = nullptr;
    }
}

// Drops a request at any stage without calling its handler. Entries in the two lists are blanked,
// not erased, because `EarlyUpdate` may be walking one of them: if the handler of ticket 4 cancels
// ticket 5 in the same frame, the loop finds an empty `done` and passes over it.
void QtHttp::Cancel(Ticket ticket)
{
    auto it = inFlight_.find(ticket);
    if (it != inFlight_.end()) {
        Release(it->second);
        inFlight_.erase(it);
    }
    // A reply that finished before the cancel but is not handed over yet is forgotten too.
    for (auto* list : {&finished_, &delivering_})
        for (auto& finished : *list)
            if (finished.ticket == ticket)
                finished.done = nullptr;
}

void QtHttp::EarlyUpdate()
{
    // The batch is fixed here, so a request that a handler sends and that fails at once lands in
    // `finished_` and waits for the next frame.
    delivering_ = std::move(finished_);
    finished_.clear();
    // Each handler is taken out of its entry before it is called, so cancelling its own ticket
    // cannot destroy the function while it runs.
    for (std::size_t i = 0; i < delivering_.size(); ++i)
        if (auto done = std::exchange(delivering_[i].done, nullptr))
            done(delivering_[i].response);
    delivering_.clear();
}

} // namespace Pellucor
