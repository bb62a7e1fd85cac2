#pragma once

#include "Accounts.h"
#include "TokenBook.h"

#include <QHttpServer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QWebSocket>

#include <functional>

namespace Pellucor::Services {

/// The push channel: web sockets on the HTTP port at "/ws?userId=...&accessToken=...". A socket
/// whose access token is not live for that user is closed at once; a session that ends or is
/// replaced closes its account's sockets, and the client's reconnect then meets the refresh.
class PushChannel : public QObject
{
    Q_OBJECT
public:
    PushChannel(QHttpServer& http, const TokenBook& tokens, const Accounts& accounts,
                QObject* parent = nullptr);
    ~PushChannel() override;

    void Push(qint64 accountId, const QJsonObject& message);
    void CloseAccount(qint64 accountId);
    qsizetype OpenSockets(qint64 accountId) const;

    /// Told of each JSON object a client sends ("request" and its fields).
    std::function<void(qint64 accountId, const QJsonObject& request)> onRequest;

    /// The client replaces its socket without closing the old one: beyond this many an account's
    /// oldest socket is closed.
    static constexpr qsizetype kMaxSocketsPerAccount = 4;
    static constexpr qint64 kMaxMessageBytes = 16 * 1024;

private:
    struct Peer
    {
        qint64 accountId = 0;
        QWebSocket* socket = nullptr;
    };
    void Accept();
    void Drop(QWebSocket* socket);

    QHttpServer& http_;
    const TokenBook& tokens_;
    const Accounts& accounts_;
    QList<Peer> peers_;
};

} // namespace Pellucor::Services
