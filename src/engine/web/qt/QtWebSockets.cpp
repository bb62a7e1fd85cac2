/*
 * Runs web sockets over `QWebSocket`, queueing what Qt reports on its event loop and raising it as
 * signals in `EarlyUpdate`. The service refers to its connections only weakly, so the caller's
 * pointer decides how long a socket lives. The exception is a socket being closed: `Close` hands
 * it to `closing_`, which holds it until the end is queued or a time limit passes. Addresses that
 * cannot be used fail through the same queue, so a caller hears of them just as it hears of a
 * refused connection.
 */
#include "engine/web/qt/QtWebSockets.h"

#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <deque>

namespace Pellucor {

// One client socket. Qt's callbacks only append to `events_`, and `Deliver` alone raises the
// signals. It must be owned by a `shared_ptr`, since `Close` calls `shared_from_this`.
class QtWebSockets::Connection : public WebSocketConnection, public std::enable_shared_from_this<Connection>
{
public:
    struct Event
    {
        enum class Kind
        {
            Opened,
            Text,
            Failed,
            Closed
        };
        Kind kind;
        std::string text;
        int code = 0;
    };

    Connection()
    {
        socket_.setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        QObject::connect(&socket_, &QWebSocket::connected, &context_, [this] {
            open_ = true;
            openedOnce_ = true;
            events_.push_back({Event::Kind::Opened, {}});
        });
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, &context_, [this](const QString& text) {
            events_.push_back({Event::Kind::Text, text.toStdString()});
        });
        QObject::connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &context_,
                         [this](QAbstractSocket::SocketError error) {
                             failedOnce_ = true;
                             // Qt may report the error after the disconnect it caused: the failure comes
                             // first.
                             auto at = events_.end();
                             // `Ended` queues `Closed` last, so stepping back one place is enough:
                             // a queue of Text, Closed becomes Text, Failed, Closed.
                             if (!events_.empty() && events_.back().kind == Event::Kind::Closed)
                                 --at;
                             events_.insert(at, {Event::Kind::Failed, DescribeError(error)});
                         });
        QObject::connect(&socket_, &QWebSocket::disconnected, &context_, [this] { Ended(); });
    }
    // Done in the destructor body, while the queue and flags still exist, because aborting may
    // emit `disconnected` and so run `Ended`.
    ~Connection() override { socket_.abort(); }

    void Start(const QNetworkRequest& request) { socket_.open(request); }
    /// Ends a socket that could not start, as a refused one ends.
    void FailAtOnce(std::string error)
    {
        events_.push_back({Event::Kind::Failed, std::move(error)});
        events_.push_back({Event::Kind::Closed, {}, 1006});
        // Marks the end as queued, so `IsOpen` stays false and a later `Close` does nothing.
        endQueued_ = true;
    }

    void SendText(const std::string& text) override
    {
        if (IsOpen())
            socket_.sendTextMessage(QString::fromStdString(text));
    }
    void SendBinary(const std::string& bytes) override
    {
        if (IsOpen())
            socket_.sendBinaryMessage(QByteArray::fromStdString(bytes));
    }
    void Close() override
    {
        // Covers a repeated call and a socket whose end is already queued, so `keep_` receives a
        // connection at most once.
        if (closeRequested_ || endQueued_)
            return;
        closeRequested_ = true;
        // An unconnected socket has no connection left to shut down, so no `disconnected` signal
        // would follow; the end is queued by hand.
        if (socket_.state() == QAbstractSocket::UnconnectedState) {
            Ended();
            return;
        }
        socket_.close();
        // The closing handshake finishes even when the caller lets go of the socket now.
        if (keep_)
            keep_(shared_from_this());
    }
    /// Receives the socket while it closes, so that it lives until the close is done.
    std::function<void(std::shared_ptr<Connection>)> keep_;
    bool Ending() const { return endQueued_; }
    bool IsOpen() const override { return open_ && !closeRequested_ && !endQueued_; }

    /// Raises what happened since the last frame; false once the socket has ended and said so.
    bool Deliver()
    {
        while (!events_.empty()) {
            // Taken off the queue before the signal is raised, because a receiver may call
            // `Close`, which can append to `events_`.
            Event event = std::move(events_.front());
            events_.pop_front();
            switch (event.kind) {
            case Event::Kind::Opened:
                opened();
                break;
            case Event::Kind::Text:
                textReceived(event.text);
                break;
            case Event::Kind::Failed:
                failed(event.text);
                break;
            case Event::Kind::Closed:
                // Nothing may follow `closed`, so whatever is left is thrown away first.
                events_.clear();
                closed(event.code, event.text);
                return false;
            }
        }
        return true;
    }

private:
    void Ended()
    {
        // Both `Close` and the `disconnected` signal lead here; the guard keeps it to one `Closed`
        // event.
        if (endQueued_)
            return;
        endQueued_ = true;
        open_ = false;
        // A connection that never opened, or that broke off, had no close frame: 1006 by convention.
        const bool clean = openedOnce_ && !failedOnce_;
        // An opened socket that the server closes with 1001 reports 1001 and the server's reason.
        // One that was refused, or closed before it had opened, reports 1006 and an empty reason.
        const int code = clean ? static_cast<int>(socket_.closeCode()) : 1006;
        events_.push_back(
            {Event::Kind::Closed, clean ? socket_.closeReason().toStdString() : std::string(), code});
    }

    QWebSocket socket_;
    /// Context of our connections to the socket; declared after it, so they end before it goes.
    QObject context_;
    std::deque<Event> events_;
    bool open_ = false;
    // Unlike `open_`, this stays set after the end, since `Ended` clears `open_` before it chooses
    // the close code.
    bool openedOnce_ = false;
    bool failedOnce_ = false;
    bool closeRequested_ = false;
    // A `Closed` event has been queued, though perhaps not raised yet; it is never reset.
    bool endQueued_ = false;
};

// Gives fixed wording that leaves out the address, as the `failed` signal promises. An unlisted
// error keeps its number: `UnknownSocketError` gives "the connection failed (socket error -1)".
std::string QtWebSockets::DescribeError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return "connection refused";
    case QAbstractSocket::RemoteHostClosedError:
        return "the server closed the connection";
    case QAbstractSocket::HostNotFoundError:
        return "host not found";
    case QAbstractSocket::SocketTimeoutError:
        return "timed out";
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInvalidUserDataError:
    case QAbstractSocket::SslInternalError:
        return "the secure connection could not be verified";
    case QAbstractSocket::NetworkError:
        return "the network is unreachable";
    default:
        return "the connection failed (socket error " + std::to_string(static_cast<int>(error)) + ")";
    }
}

QtWebSockets::QtWebSockets() = default;

QtWebSockets::~QtWebSockets()
{
    // The token goes first, so a connection that callers still hold and close later finds it
    // expired and does not add itself to `closing_`.
    alive_.reset();
    closing_.clear();
}

std::shared_ptr<WebSocketConnection> QtWebSockets::Open(const std::string& url,
                                                        const std::vector<HttpHeader>& headers)
{
    auto connection = std::make_shared<Connection>();
    // The weak token guards `this`, because the connection, and this function with it, may outlive
    // the service.
    connection->keep_ = [this, alive = std::weak_ptr<bool>(alive_)](std::shared_ptr<Connection> closing) {
        if (alive.expired())
            return;
        QElapsedTimer since;
        since.start();
        closing_.push_back({std::move(closing), since});
    };
    // Listed before the address is checked, since a connection that fails at once also needs
    // `EarlyUpdate` to raise its events. The entry is weak: a caller that lets go without `Close`
    // destroys the socket, which aborts it.
    connections_.push_back(connection);
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    if (!parsed.isValid() ||
        (parsed.scheme() != QStringLiteral("wss") && parsed.scheme() != QStringLiteral("ws"))) {
        connection->FailAtOnce("not a web-socket address this client can use");
        return connection;
    }
    QNetworkRequest request(parsed);
    for (const auto& header : headers)
        request.setRawHeader(QByteArray::fromStdString(header.name), QByteArray::fromStdString(header.value));
    connection->Start(request);
    return connection;
}

void QtWebSockets::EarlyUpdate()
{
    // Delivering may open or drop sockets; only those present now are served this frame.
    auto connections = connections_;
    // The lock holds the connection while it delivers, even if a receiver drops the last other
    // reference. Letting go of closing sockets comes after this loop, so one whose end was queued
    // before the frame can still raise `closed`.
    for (auto& weak : connections)
        if (auto connection = weak.lock())
            connection->Deliver();
    // A closing socket is let go once its close is done, or after kCloseWaitMilliseconds (aborted).
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [](const Closing& c) {
                                      // Erasing drops only this reference: a connection the caller
                                      // still holds lives on.
                                      return c.connection->Ending() ||
                                             c.since.elapsed() > kCloseWaitMilliseconds;
                                  }),
                   closing_.end());
    // Runs last, so connections freed by the step above leave the list in the same frame.
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [](const std::weak_ptr<Connection>& weak) { return weak.expired(); }),
                       connections_.end());
}

} // namespace Pellucor
