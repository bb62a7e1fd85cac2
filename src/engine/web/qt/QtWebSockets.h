#pragma once

#include "engine/web/WebSocket.h"

#include <QAbstractSocket>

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

    std::shared_ptr<WebSocketConnection> Open(const std::string& url,
                                              const std::vector<HttpHeader>& headers) override;
    void EarlyUpdate() override;

    static std::string DescribeError(QAbstractSocket::SocketError error);

private:
    class Connection;
    std::vector<std::weak_ptr<Connection>> connections_;
};

} // namespace Pellucor
