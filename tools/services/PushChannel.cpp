/*
 * Keeps the open web sockets of the accounts and passes JSON both ways. The route only claims
 * "/ws"; the server then signals a waiting connection, and Accept() checks its token against its
 * user and adds it to peers_. A socket leaves the list through Drop(), which its disconnected
 * signal calls. Closing a socket can therefore change peers_, so the loops that close sockets walk
 * a copy.
 */
#include "PushChannel.h"

#include "RouteTable.h"

#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>
#include <utility>

namespace Pellucor::Services {

PushChannel::PushChannel(QHttpServer& http, const TokenBook& tokens, const Accounts& accounts,
                         QObject* parent)
    : QObject(parent), http_(http), tokens_(tokens), accounts_(accounts)
{
    // The HTTP server hands an upgrade over to the web-socket side only when a route claims the
    // path and writes nothing; a plain GET gets an answer.
    http_.route("/ws", QHttpServerRequest::Method::Get,
                [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) != 0) {
                        RouteTable::Failure(400, QStringLiteral("This address takes web sockets only."))
                            .write(std::move(responder));
                    }
                });
    connect(&http_, &QAbstractHttpServer::newWebSocketConnection, this, &PushChannel::Accept);
}

PushChannel::~PushChannel()
{
    // With the list emptied and the signals disconnected first, abort() cannot call Drop() on an
    // object that is being destroyed.
    const QList<Peer> peers = std::exchange(peers_, {});
    for (const Peer& peer : peers) {
        peer.socket->disconnect(this);
        peer.socket->abort();
        delete peer.socket;
    }
}

void PushChannel::Accept()
{
    // Takes all the connections that are waiting, so none of them depends on a signal of its own.
    while (http_.hasPendingWebSocketConnections()) {
        // release() ends the unique_ptr's ownership; the parent set on the next line takes it
        // over.
        QWebSocket* socket = http_.nextPendingWebSocketConnection().release();
        socket->setParent(this);
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        const QUrl url = socket->requestUrl();
        const QUrlQuery query(url);
        std::optional<TokenBook::Session> session;
        try {
            session = tokens_.CheckAccess(query.queryItemValue("accessToken", QUrl::FullyDecoded));
            if (session &&
                accounts_.Uid(session->accountId) != query.queryItemValue("userId", QUrl::FullyDecoded)) {
                // A live token opens the channel only together with the uid of its own account.
                session.reset();
            }
        } catch (const std::exception&) {
            // A store that cannot answer lets no one in; the client's reconnect tries again.
            session.reset();
        }
        if (url.path() != QLatin1String("/ws") || !session) {
            // This socket never entered peers_ and has no disconnected handler, so it is deleted
            // here and not by Drop().
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Unauthorized"));
            socket->deleteLater();
            continue;
        }
        const qint64 accountId = session->accountId;
        qsizetype count = 0;
        const QList<Peer> peers = peers_;
        // Walks from the newest to the oldest and spares three, which makes four with the new one:
        // of A, B, C and D in order of arrival, D, C and B stay and A is closed.
        for (auto it = peers.rbegin(); it != peers.rend(); ++it) {
            if (it->accountId == accountId && ++count >= kMaxSocketsPerAccount) {
                it->socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("Replaced"));
            }
        }
        // Appending keeps peers_ in order of arrival, which the limit above relies on.
        peers_.append({accountId, socket});
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { Drop(socket); });
        connect(socket, &QWebSocket::textMessageReceived, this, [this, accountId](const QString& text) {
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
            // Text that is not a JSON object is dropped without a reply.
            if (document.isObject() && onRequest) {
                onRequest(accountId, document.object());
            }
        });
    }
}

void PushChannel::Drop(QWebSocket* socket)
{
    peers_.removeIf([socket](const Peer& peer) { return peer.socket == socket; });
    // Deletion is deferred because this runs inside a signal of the socket itself.
    socket->deleteLater();
}

void PushChannel::Push(qint64 accountId, const QJsonObject& message)
{
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    for (const Peer& peer : peers_) {
        // A closing socket stays in peers_ until Drop(), so being listed is not enough to be sent
        // to.
        if (peer.accountId == accountId && peer.socket->state() == QAbstractSocket::ConnectedState) {
            peer.socket->sendTextMessage(text);
        }
    }
}

void PushChannel::CloseAccount(qint64 accountId)
{
    const QList<Peer> peers = peers_;
    for (const Peer& peer : peers) {
        if (peer.accountId == accountId) {
            peer.socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("Session ended"));
        }
    }
}

qsizetype PushChannel::OpenSockets(qint64 accountId) const
{
    return std::count_if(peers_.begin(), peers_.end(), [accountId](const Peer& peer) {
        return peer.accountId == accountId && peer.socket->state() == QAbstractSocket::ConnectedState;
    });
}

} // namespace Pellucor::Services
