#pragma once

#include "engine/web/WebSocket.h"

#include <QAbstractSocket>
#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace Pellucor {

/// `WebSockets` over Qt WebSockets. TLS is verified (certificate errors are never ignored), an incoming
/// message larger than `kMaxMessageBytes` ends the connection, and failures are said without the
/// address. Events are collected from Qt's event loop and raised in the next `EarlyUpdate`.
class QtWebSockets : public WebSockets
{
public:
    static constexpr qint64 kMaxMessageBytes = 1024 * 1024;
    /// How long a socket that was closed and let go may take to finish its closing handshake.
    static constexpr qint64 kCloseWaitMilliseconds = 5000;

    QtWebSockets();
    ~QtWebSockets() override;

    std::shared_ptr<WebSocketConnection> Open(const std::string& url,
                                              const std::vector<HttpHeader>& headers) override;
    void EarlyUpdate() override;

    static std::string DescribeError(QAbstractSocket::SocketError error);

private:
    class Connection;
    struct Closing
    {
        std::shared_ptr<Connection> connection;
        QElapsedTimer since;
    };
    std::vector<std::weak_ptr<Connection>> connections_;
    std::vector<Closing> closing_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Pellucor
